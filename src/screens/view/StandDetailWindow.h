#pragma once

struct StandDetailRequest;

// Opens the stand detail window modally as a map screen's stand click asks: the counts when
// the screen found them, the place beside the clicked stand, the row and the stand.
void showStandDetailWindow(const StandDetailRequest& request);
