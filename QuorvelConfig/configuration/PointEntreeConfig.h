#pragma once

// The whole life of one run of the configuration program.
int PointEntreeQuorvelConfig(int argc, char *argv[]);
