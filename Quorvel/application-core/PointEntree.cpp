#include "Quorvel/application-core/PointEntree.h"

// Placeholder until the application life is written on this branch.
int PointEntreeQuorvel(int, char *[])
{
    return 0;
}
