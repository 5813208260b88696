#pragma once

// Makes sure the error reporter exists after a good login. The program makes it at start
// already, so data services of screens opened without a connection still have one.
void Main();
