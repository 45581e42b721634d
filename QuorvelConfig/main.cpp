// The configuration program's entry: everything lives in quorvelconfig_app,
// which its tests link too.
#include "QuorvelConfig/configuration/PointEntreeConfig.h"
#include "libcorekit/platform/PolitiqueMemoire.h"

int main(int argc, char *argv[])
{
    AppliquePolitiqueMemoire();
    return PointEntreeQuorvelConfig(argc, argv);
}
