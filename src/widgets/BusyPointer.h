#pragma once

// The screen-wide busy pointer (BusyCursor): an application override cursor made
// from the bundled picture. Calls do not nest: "off" clears every override level.

// The pointer kinds the program uses: the default pointer and the custom busy picture.
enum class PointerKind { Default = 0, Custom = 99 };

// True shows the busy pointer everywhere; False restores the default pointer.
void SetMouseIcon(bool on);
// The same under the second name callers use (it also ignores every failure).
void SetMousePointer(bool on);

// The pointer kind showing now, and a way to put a remembered kind back.
PointerKind currentPointerKind();
void setPointerKind(PointerKind kind);
