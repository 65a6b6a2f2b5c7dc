// The controls that the stand-in Windows calls act on: a text and a bar
// position for each control id, and the drop-down list's chosen entry.
#ifndef TESTS_NATIVE_REFRESH_STAND_IN_H
#define TESTS_NATIVE_REFRESH_STAND_IN_H

#include <string>

// Empties every control and chooses entry `chosen` of the list.
void StandInReset(int chosen);
// Gives control `id` a text, as if something other than the meter wrote it.
void StandInShow(int id, const std::string &text);
// The text of control `id`, "" if none was written.
std::string StandInText(int id);
// The bar position of control `id`, 0 if none was set.
int StandInPos(int id);

#endif
