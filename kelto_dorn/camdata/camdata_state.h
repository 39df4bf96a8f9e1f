#pragma once
// The program-wide state of the CAM data subsystem in one reset: the
// machining order (order_items.h), the post table (post_table.h), the ATC
// renumbering of the machining order (cam_builder.h) and the output kind
// that the next NC data creation dialog opens with.
#include <string>

namespace dorn {

// The output kind (1 data creation, 2 graphic, 3 data map, 4 NC check) that
// the next NC data creation dialog takes on opening; 0 keeps the stored one.
extern int g_ncOutputRequest;

// The first and second name the process name dialog last registered (CP932):
// a name without them opens with these.
extern std::string g_lastProcessFirstName;
extern std::string g_lastProcessSecondName;

// Back to the state before start-up.
void ResetCamDataState();

}  // namespace dorn
