#pragma once

// Keeps the memory a map pass frees for the next one: every rebuild allocates and frees a few
// megabytes, and handing them back to the system each time costs page faults on the next.
void keepFreedMemoryForReuse();
