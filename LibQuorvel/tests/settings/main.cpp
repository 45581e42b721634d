#include <gtest/gtest.h>

#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

// The engine of the end-to-end programs, whose context then becomes the
// library's first: it captures the base settings. Its profile keeps no file of
// its own, so that the tests write only in their temporary folders.
class MoteurReglages : public boutenbout::Moteur {
public:
    void SetUp() override
    {
        Moteur::SetUp();
        if (contexte) {
            contexte->DonneProfil().MetsUtiliseFichierProfil(false);
            ReglagesServiceLibparlance::Initialisation(*contexte);
        }
    }
    void TearDown() override
    {
        // The pooled lexical interfaces are bound to the context: they go first.
        LibereInterfacesRovavo();
        Moteur::TearDown();
    }
};

} // namespace

int main(int argc, char **argv)
{
    soutienquorvel::DemarreGlog(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new MoteurReglages);
    int const code = RUN_ALL_TESTS();
    google::RemoveLogSink(&soutienquorvel::JournalGlog::Instance());
    google::ShutdownGoogleLogging();
    return code;
}
