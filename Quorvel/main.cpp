// The main program's entry: everything lives in quorvel_app, which the tests link too.
#include "Quorvel/application-core/PointEntree.h"

int main(int argc, char *argv[])
{
    return PointEntreeQuorvel(argc, argv);
}
