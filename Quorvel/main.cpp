// The main program's entry: everything lives in quorvel_app, which the tests link too.
#include "Quorvel/application/ChoixPlateforme.h"
#include "Quorvel/application/PointEntree.h"
#include "libcorekit/platform/PolitiqueMemoire.h"

int main(int argc, char *argv[])
{
    // Before any thread or large allocation exists.
    AppliquePolitiqueMemoire();
    // Before any Qt application object: the platform is read when it is made.
    AppliquePlateformeQt(argc, argv);
    return PointEntreeQuorvel(argc, argv);
}
