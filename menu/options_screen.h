// The `Installation options' screen: MORAVEL.OPT edited and saved.
#pragma once

#include <string>

#include "menu/menu_program.h"

namespace menu {

// Edits the options until F2 saves them or ESC leaves; the outcome line
// for the main menu.
std::string edit_installation_options(platform::Platform& p, const MenuSetup& setup);

}  // namespace menu
