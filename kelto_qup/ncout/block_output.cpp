// Word and block output: every line of the NC program passes through here.
// Emitters compose a block in BlockBuffer word by word (numbers only through
// the word writers, so rounding and notation follow the post's number rules);
// EndBlock applies the block rules (quoting, sequence words, even length),
// echoes the block to the message list and appends it to the NC file with a
// CR LF line end.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

namespace {

// WordFormat bits read here.
constexpr int kIncrementMask = 0xC000;
constexpr int kIncrementHundredth = 0x8000;  // least increment 0.01, else 0.001
constexpr int kDecimalPoint = 0x2000;
constexpr int kSequenceWords = 0x0008;

// Column to which every block is indented in the listing mode (EffectiveMode 1).
constexpr int kListingColumn = 38;
// Room kept at the end of the buffer for ";", the closing quote, an even-length
// blank, CR LF and a terminating zero.
constexpr int kClosingRoom = 8;

// Echo list layout: the first 101 lines stay, five separators follow, then a
// rolling window of echoed lines; at most 207 counted lines.
constexpr int kListHeadLines = 101;
constexpr int kListMaxLines = 207;
constexpr int kMonitorHidden = 0x8000;
constexpr int kMonitorDone = 15;

// "00", "01", ... "99": the digits of a number are written two at a time.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of a whole number so that they end just before
// `end`, two at a time, and returns where the first digit stands. Both the
// fixed-point words and the padded integers are written through it.
char* PutWholeDigitsBefore(char* end, std::uint64_t whole) {
  char* p = end;
  while (whole >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (whole % 100)], 2);
    whole /= 100;
  }
  if (whole >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * whole], 2);
  } else {
    *--p = static_cast<char>('0' + whole);
  }
  return p;
}

// The fixed-point text of a value with the given decimals, rounded exactly
// as printf's "%.Nf" rounds (the post's words have always been written so):
// the exact binary value to the nearest, a tie to the even last digit.
// Every word of every block passes through here, so the usual case (up to
// three decimals, magnitude below 2^53) is done in integers on the value's
// own bits; any other goes to std::to_chars, which rounds the same way. The
// buffer holds the longest case: "%.3f" of the largest double needs 313
// characters.
class FixedText {
 public:
  FixedText(double value, int decimals) {
    if (Integral(value, decimals)) return;
    const std::to_chars_result r =
        std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::fixed, decimals);
    length_ = r.ec == std::errc{} ? static_cast<std::size_t>(r.ptr - text_) : 0;
    whole_ = std::min(View().find('.'), length_);
  }
  std::string_view View() const { return {text_ + begin_, length_}; }
  // The characters before the decimal point ("-12" of "-12.500").
  std::string_view Whole() const { return {text_ + begin_, whole_}; }
  // The decimals after the point ("500" of "-12.500").
  std::string_view Decimals() const { return whole_ < length_ ? View().substr(whole_ + 1) : std::string_view{}; }

 private:
  bool Integral(double value, int decimals) {
    static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3 || !(std::fabs(value) < 9007199254740992.0)) return false;
    // |value| = mantissa / 2^shift exactly; below 2^53 the shift is never negative.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;
    if (biased != 0) {
      mantissa |= std::uint64_t{1} << 52;
      shift = 1075 - biased;
    }
    // The value in units of the last decimal, exact below 2^63, then rounded.
    const std::uint64_t scaled = mantissa * kScale[decimals];
    std::uint64_t units = 0;
    if (shift == 0) {
      units = scaled;
    } else if (shift < 64) {
      units = scaled >> shift;
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      // Without a branch: whether the digits round up is as good as random
      // from word to word, and a mispredicted jump cost more than the rest
      // of the rounding.
      units += static_cast<std::uint64_t>((rest > half) | ((rest == half) & ((units & 1) != 0)));
    }  // else: less than half a unit (scaled < 2^63 <= half), which rounds to 0
    // Digits from the right at the end of the buffer: the decimals, the
    // point, the whole part, the sign; two digits at a time where they can.
    char* const end = text_ + sizeof text_;
    char* p = end;
    const std::uint64_t whole = units / kScale[decimals];
    std::uint64_t fraction = units % kScale[decimals];
    for (int i = decimals; i >= 2; i -= 2) {
      p -= 2;
      std::memcpy(p, &kDigitPairs[2 * (fraction % 100)], 2);
      fraction /= 100;
    }
    if ((decimals & 1) != 0) *--p = static_cast<char>('0' + fraction);
    if (decimals > 0) *--p = '.';
    char* const point = p;
    p = PutWholeDigitsBefore(p, whole);
    if (negative) *--p = '-';  // as printf: -0.0001 is "-0.000"
    begin_ = static_cast<std::size_t>(p - text_);
    length_ = static_cast<std::size_t>(end - p);
    whole_ = static_cast<std::size_t>(point - p);
    return true;
  }

  char text_[400];
  std::size_t begin_ = 0, length_ = 0, whole_ = 0;
};

// The largest magnitude the rounding of a word to its decimals takes: it
// gives 0 beyond it, so a feed of 3e9 would be written F0, and a coordinate
// in hundredths X0. Such a value is refused as one that is not a number.
constexpr double kLargestWordValue = 2147483647.0;
double WritableOrNan(double value) {
  return std::fabs(value) <= kLargestWordValue ? value : std::numeric_limits<double>::quiet_NaN();
}

// A number's text (no zero inside it) appended whole where it fits, as
// PutBlockText appends it; false, with nothing written, where it does not.
bool AppendNumberText(BlockBuffer& b, std::string_view text) {
  if (static_cast<int>(text.size()) > BlockBuffer::kSize - kClosingRoom - b.Position) return false;
  std::memcpy(b.Text.data() + b.Position, text.data(), text.size());
  b.Position += static_cast<int>(text.size());
  return true;
}

}  // namespace

int RunContext::PutBlockChar(char ch) {
  BlockBuffer& b = output.Block;
  // A block never grows into the room its closing characters need. No sound
  // block comes near the limit: one that reaches it has lost its line ends,
  // and a cut block would send the tool somewhere nobody asked for, so it is
  // refused like a value that is not a number and the run stops.
  if (b.Position < BlockBuffer::kSize - kClosingRoom) {
    b.Text[static_cast<std::size_t>(b.Position++)] = ch;
  } else if (output.BlockRefused == 0) {
    output.BlockRefused = 1;
    ShowErrorCode(kErrorBlockTooLong);
  }
  return b.Position;
}

void RunContext::PutClosingChar(char ch) {
  // The closing characters use the room that PutBlockChar keeps free.
  BlockBuffer& b = output.Block;
  if (b.Position < BlockBuffer::kSize - 1) b.Text[static_cast<std::size_t>(b.Position++)] = ch;
}

void RunContext::PutBlockText(std::string_view text) {
  BlockBuffer& b = output.Block;
  // A text ends at its first zero. The whole text at once where it fits:
  // words are a few characters long, so one loop finds the end and copies
  // (the library's search and copy per word cost more than the word).
  if (static_cast<int>(text.size()) <= BlockBuffer::kSize - kClosingRoom - b.Position) {
    char* const to = b.Text.data() + b.Position;
    std::size_t length = 0;
    for (; length < text.size() && text[length] != '\0'; ++length) to[length] = text[length];
    b.Position += static_cast<int>(length);
    return;
  }
  // Else character by character up to the zero, so that the limit is met
  // exactly where PutBlockChar meets it.
  for (char ch : text) {
    if (ch == '\0') return;
    PutBlockChar(ch);
  }
}

bool RunContext::RefuseNotFinite(double value) {
  if (std::isfinite(value)) return false;
  // Nothing that is not a number may reach the NC file: the block that would
  // carry it is dropped by EndBlock and the run stops with its error.
  output.BlockRefused = 1;
  ShowErrorCode(kErrorNotFiniteValue);
  return true;
}

void RunContext::PutWordValue(char letter, double value) {
  if (RefuseNotFinite(value)) return;
  // A small negative result prints as a positive zero word, never as "-0".
  if (value > -0.000999 && value < 0.0) value = 0.00001;
  // A value of 0.000001 or less is no word at all; callers that must write a
  // zero coordinate pass 0.00001, which prints as zero.
  if (std::fabs(value) <= 0.000001) return;
  const bool hundredths = (output.WordFormat & kIncrementMask) == kIncrementHundredth;
  if (hundredths) {
    if (RefuseNotFinite(WritableOrNan(value))) return;
    value = RoundTo2Decimals(value);
  }
  PutBlockChar(letter);
  if ((output.WordFormat & kDecimalPoint) == 0) {
    // Integer notation in least increments.
    const FixedText fixed(value * (hundredths ? 100.0 : 1000.0), 0);
    if (!AppendNumberText(output.Block, fixed.View())) PutBlockText(fixed.View());
    return;
  }
  // Decimal notation: the point always, trailing zeros of the decimals never.
  const FixedText fixed(value, 3);
  std::string_view text = fixed.View();
  const std::size_t decimals = fixed.Decimals().size();
  std::size_t zeros = 0;
  while (zeros < decimals && text[text.size() - 1 - zeros] == '0') ++zeros;
  text.remove_suffix(zeros);
  if (!AppendNumberText(output.Block, text)) PutBlockText(text);
}

double RunContext::WrittenWordValue(double value) const {
  // The same rules as PutWordValue, down to the value the word's digits
  // stand for.
  if (!std::isfinite(value)) return value;
  if (value > -0.000999 && value < 0.0) return 0.0;
  if (std::fabs(value) <= 0.000001) return 0.0;
  if ((output.WordFormat & kIncrementMask) == kIncrementHundredth) return RoundTo2Decimals(value);
  return std::nearbyint(value * 1000.0) / 1000.0;
}

void RunContext::PutValueOneDecimal(double value) {
  if (RefuseNotFinite(WritableOrNan(value))) return;
  // The digits and sign before the point of the one-decimal form: "F100".
  PutBlockText(FixedText(RoundTo3Decimals(value), 1).Whole());
}

void RunContext::PutModeLetter() {
  // The letter of the cycle the block repeats; a block without one carries
  // the cycle's default address.
  const char letter = output.Cycle.Letter != 0 ? output.Cycle.Letter : 'P';
  PutBlockChar(letter);
}

void RunContext::PutValueThreeDecimals(double value) {
  if (RefuseNotFinite(WritableOrNan(value))) return;
  const FixedText fixed(RoundTo3Decimals(value), 3);
  std::string_view text = fixed.View();
  while (!text.empty() && text.back() == '0') text.remove_suffix(1);  // 12.500 -> 12.5, 12.000 -> 12.
  PutBlockText(text);
}

int RunContext::PutPaddedInteger(double value, int digits) {
  if (digits < 1 || digits > 6) return StopWithError(kErrorDigitCount);
  if (RefuseNotFinite(value)) return kStopRun;
  auto put = [&](std::string_view whole) {
    for (int n = static_cast<int>(whole.size()); n < digits; ++n) PutBlockChar('0');
    if (!AppendNumberText(output.Block, whole)) PutBlockText(whole);
  };
  // A whole number from 0 below a million (the sequence and tool-change
  // numbers of every block) is written from its integer: the digits the
  // fixed-point text gives it, two at a time, and the leading zeros before
  // them, so that the word goes into the block in one piece (where it does
  // not fit, character by character as the zeros and digits always went).
  // Anything else, -0 too, goes through that text.
  if (value >= 0.0 && value < 1e6 && !std::signbit(value)) {
    const auto number = static_cast<std::uint32_t>(value);
    if (static_cast<double>(number) == value) {
      char text[8];  // at most six digits, and no more than six padded
      char* const end = text + sizeof text;
      char* p = PutWholeDigitsBefore(end, number);
      while (end - p < digits) *--p = '0';
      const std::string_view word{p, static_cast<std::size_t>(end - p)};
      if (!AppendNumberText(output.Block, word)) PutBlockText(word);
      return 0;
    }
  }
  const FixedText fixed(value, 2);
  put(fixed.Whole());
  return 0;
}

int RunContext::BarePrefixLength() const {
  int length = output.QuotedBlockMode ? 8 : 5;  // [quote] L#### [; quote]
  if (output.EffectiveMode == 1) length += kListingColumn;
  return length;
}

int RunContext::OpenedPrefixLength() const {
  if (output.BlockOpenCount == 0) return 0;
  const int quote = output.QuotedBlockMode != 0 ? 1 : 0;
  if ((output.WordFormat & kSequenceWords) == 0) return quote;
  return quote + 5 + (output.EffectiveMode == 1 ? kListingColumn : 0);  // [quote] L####
}

void RunContext::OpenBlock() {
  const bool quoted = output.QuotedBlockMode != 0;
  if ((output.WordFormat & kSequenceWords) != 0 && output.BlockOpenCount == 0) {
    if (output.EffectiveMode == 1) {
      while (output.Block.Position < kListingColumn) PutBlockChar(' ');
    }
    if (quoted) PutBlockChar('"');
    output.BlockSequenceNumber += 1.0;
    PutBlockChar('L');
    PutPaddedInteger(output.BlockSequenceNumber, 4);
    // Four digits: L9999 is followed by L0001.
    if (output.BlockSequenceNumber >= 9999.0) output.BlockSequenceNumber = 0.0;
    ++output.BlockOpenCount;
  } else if (output.BlockOpenCount == 0 && quoted) {
    PutBlockChar('"');
  }
  ++output.BlockOpenCount;
}

// The line just added at `added` joins the rolling window; past the window's
// size the oldest echoed line of it is deleted, and the added line's index
// after that is returned. Only echoed lines are deleted: a message the run
// adds among them (a place left uncut, a stop) stays in the list, where
// deleting at one fixed index took such a line away once the echo had
// rolled past it, and the list then named nothing for a program marked
// unfinished.
int RunContext::RollListLine(int added) {
  OutputState& o = output;
  o.RollingListLines.push_back(added + o.RollingListDeleted);
  if (o.ListLineCount <= kListMaxLines) return added;
  const long long oldest = o.RollingListLines.front() - o.RollingListDeleted;
  o.RollingListLines.pop_front();
  host.DeleteListLine(static_cast<int>(oldest));
  ++o.RollingListDeleted;
  --o.ListLineCount;
  return added - 1;
}

void RunContext::EchoBlock(std::string_view text) {
  if (output.MonitorFlags == 0) {
    if (output.ListLineCount == kListHeadLines) {
      for (int i = 0; i < 5; ++i) host.SelectListLine(host.AddListLine(platform::Sjis("    ･ ")));
    }
    const int added = host.AddListLine(text);
    const bool rolling = output.ListLineCount >= kListHeadLines;
    ++output.ListLineCount;
    host.SelectListLine(rolling ? RollListLine(added) : added);
  } else if ((output.MonitorFlags & kMonitorHidden) != 0) {
    host.AddListLine(platform::Sjis("    ･ "));
    host.SelectListLine(host.AddListLine(platform::Sjis(" *** 計算中 *** ")));
    host.AddListLine(platform::Sjis("    ･ "));
    output.ListLineCount += 3;
    output.MonitorFlags = kMonitorDone;
  }
}

int RunContext::WriteNcLine(std::string_view text) {
  NcOutputFile& file = output.NcFile;
  // The line with CR LF (two bytes in the count, as the file holds them).
  output.NcByteCount += static_cast<int>(text.size()) + 2;
  // The stream belongs to this run alone: it is written without taking its
  // lock, a block's line with its line end in one write.
  bool written = false;
  char line[BlockBuffer::kSize + 2];
  if (text.size() <= static_cast<std::size_t>(BlockBuffer::kSize)) {
    std::memcpy(line, text.data(), text.size());
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    written = fwrite_unlocked(line, 1, text.size() + 2, file.Stream) == text.size() + 2 && !ferror_unlocked(file.Stream);
  } else {
    written = fwrite_unlocked(text.data(), 1, text.size(), file.Stream) == text.size() &&
              fwrite_unlocked("\r\n", 1, 2, file.Stream) == 2 && !ferror_unlocked(file.Stream);
  }
  if (!written) {
    // A failed write (a full disk) shows its error once and stops the run;
    // the run's end removes the file, so a cut NC file never passes for a
    // finished one.
    NoteWriteFailure(file);
    return kStopRun;
  }
  // A stop the poll had noticed becomes a stop of the output as well.
  if (AbortFlag != 0) AbortFlag = kStopRun;
  return 0;
}

void RunContext::RestartBlock() {
  output.Block.Position = 0;
  output.BlockOpenCount = 0;
  OpenBlock();
}

int RunContext::EndBlock() {
  BlockBuffer& b = output.Block;
  const bool quoted = output.QuotedBlockMode != 0;
  if (output.BlockRefused != 0) {
    // The block carried a value that is not a number: it is never written.
    output.BlockRefused = 0;
    RestartBlock();
    return kStopRun;
  }
  if (quoted) {
    if (b.Position < 2) {  // at most the opening quote: an empty block
      b.Position = 0;
      PutBlockChar('"');
      return 0;
    }
    PutClosingChar(';');
    PutClosingChar('"');
  } else if (b.Position == 0) {
    return 0;
  }
  if ((output.WordFormat & kSequenceWords) != 0 && b.Position == BarePrefixLength()) {
    // Nothing but the sequence word: the block stays open for the next words.
    if (quoted) b.Position -= 2;
    return 0;
  }
  if (output.HeldTextLinePending != 0) {
    // A held code line joins this block and ends it.
    if (quoted) b.Position -= 2;
    output.HeldTextLinePending = 0;
    const int status = EmitTextLine(1);
    if (b.Position == 0) {
      output.BlockOpenCount = 0;
      OpenBlock();
    }
    return status == kStopRun ? kStopRun : 0;
  }
  if (!quoted && b.Position % 2 != 0) PutClosingChar(' ');  // every unquoted block has even length

  const std::string_view text(b.Text.data(), static_cast<std::size_t>(b.Position));
  EchoBlock(text);
  int status = 0;
  if (output.NcFileOutputOff == 0 && output.NcFile.IsOpen()) status = WriteNcLine(text);
  RestartBlock();
  return status;
}

int RunContext::OpenNcOutput(const std::string& nativePath) {
  CloseNcOutput();
  output.BlockRefused = 0;  // a refusal of an earlier run does not reach this file
  output.NcFile.Path = nativePath;
  output.NcFile.WriteFailed = false;
  // Binary: the line ends are written as CR LF here, whatever the system.
  output.NcFile.Stream = std::fopen(nativePath.c_str(), "wb");
  if (output.NcFile.Stream == nullptr) {
    ErrorPath = nativePath;
    return ShowErrorCode(kErrorFileOpen);
  }
  return 0;
}

int RunContext::CloseNcOutput() {
  NcOutputFile& file = output.NcFile;
  if (!file.IsOpen()) return 0;
  // The last buffered lines reach the disk here: a failure is a write error.
  const bool flushed = std::fflush(file.Stream) == 0 && !std::ferror(file.Stream);
  const bool closed = std::fclose(file.Stream) == 0;
  file.Stream = nullptr;
  if (!flushed || !closed) {
    NoteWriteFailure(file);
    return kStopRun;
  }
  return 0;
}

void RunContext::NoteWriteFailure(NcOutputFile& file) {
  file.WriteFailed = true;
  ErrorPath = file.Path;
  // The box shows while nothing has stopped the run yet; during a stop the
  // run's end tells the user (FinishNcCreation).
  if (AbortFlag == 0) job.WriteErrorShown = 1;
  ShowErrorCode(kErrorFileWrite);
  AbortFlag = kStopRun;
}

}  // namespace qup
