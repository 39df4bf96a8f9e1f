/*
 * Encodes a platform bitmap as a minimal PNG made of one IHDR, one IDAT holding the whole
 * zlib-compressed image, and IEND. Pixels are unpacked from 0x00BBGGRR colours into RGB rows, each
 * led by filter byte 0, so no row filtering is applied.
 */
#include "tests/support/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

namespace {

// Writes big-endian, as PNG stores lengths and CRCs: 13 becomes 00 00 00 0D.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length counts only the data. The CRC covers the four type bytes and the data but not the
// length, which is why `start` is taken after the length is written.
void Chunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

}  // namespace

bool WritePng(const platform::Bitmap& bitmap, const std::filesystem::path& file) {
  const int w = bitmap.Width(), h = bitmap.Height();
  if (w <= 0 || h <= 0) return false;
  // Each row: filter byte 0, then red, green, blue (colours are 0x00BBGGRR).
  std::vector<unsigned char> raw;
  // Each row is one filter byte plus three bytes per pixel, so a 2×2 image needs 2×(2×3+1) = 14
  // bytes.
  raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 3 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const platform::Color c = bitmap.Pixel(x, y);
      raw.push_back(static_cast<unsigned char>(c & 0xFF));
      raw.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
      raw.push_back(static_cast<unsigned char>((c >> 16) & 0xFF));
    }
  }
  // compressBound gives the worst-case size. compress2 at level 6 then lowers packedSize to the
  // real length, which the resize keeps.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  std::filesystem::create_directories(file.parent_path());
  // A failed open or write leaves the stream in a failed state, which the returned value reports.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace testsupport
