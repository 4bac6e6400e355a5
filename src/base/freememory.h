#pragma once
// Gives the memory the allocator holds free back to the system. After a large
// buffer has gone (a screen with a long receive log, the log cleared), glibc
// keeps the freed heap for later use as long as anything small sits above it,
// and the process stays as large as it was at its peak. Elsewhere it does
// nothing.
void ReturnFreeMemory();
