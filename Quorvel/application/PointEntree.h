#pragma once

// The whole life of one process of the main program, from the first launch-journal
// entry to the exit code: 0 normal end, forwarded command line, help, version or
// quit request; 1 start refused; 2 unreadable command line; 3 immediate error exit.
int PointEntreeQuorvel(int argc, char *argv[]);
