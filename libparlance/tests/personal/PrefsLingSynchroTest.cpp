// The synchronisation of the stored records of network dictionaries and
// alert-rule lists with what the network deployment declares.

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/InfoDicoReseau.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using ::testing::Const;
using ::testing::ReturnRef;

UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// Gives one record in its stored form, terminator included, so that records can be joined with +
// into a whole preference string. The flag liste marks the record as exactly one of the two kinds,
// alert-rule list or personal dictionary.
UniChaine Enregistrement(char const *chemin, bool reseau, bool liste, bool actif)
{
    DicoPrefUtilisateur d;
    d.chemin = U(chemin);
    d.estReseau = reseau;
    d.estActif = actif;
    d.estListeAlertes = liste;
    d.estDicoPerso = !liste;
    return d.DonneChaineSerialisay();
}

InfoDicoReseau Declaration(char const *chemin, int32_t type)
{
    InfoDicoReseau d;
    d.chemin = U(chemin);
    d.type = type;
    d.etat = 1;
    return d;
}

// The members are built in declaration order, and both the catalogue and the preferences take the
// context, so contexte has to stay first. The constructor body runs after them, when *catalogue
// already exists.
struct MondeSynchro {
    MondeSynchro()
    {
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
    }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    PrefsLing prefs{contexte};
};

TEST(PrefsLingSynchroReseau, PersonalDictionariesKeepWhatTheDeploymentDeclares)
{
    MondeSynchro m;
    // The deployment's declarations live in the context's preferences.
    m.contexte.prefs.MetsDicosPersoReseau({Declaration("/reseau/declare.atq", 1)});
    // The record under /defaut has no declaration of its own; it is kept because its path lies in
    // this default folder.
    m.contexte.prefs.MetsCheminDossierDicoPersoDefautReseau(U("/defaut"));
    UniChaine const a = Enregistrement("/moi/a.atq", false, false, false);
    // A network record that is neither declared nor in the default folder is the one that goes.
    // The local record a has no declaration either, but stays because it is not a network record.
    UniChaine const oublie = Enregistrement("/reseau/oublie.atq", true, false, false);
    UniChaine const declare = Enregistrement("/reseau/declare.atq", true, false, false);
    UniChaine const defaut = Enregistrement("/defaut/d.atq", true, false, true);
    m.prefs.MetsChaineDicoPersoSerialisay(a + oublie + declare + defaut);
    m.prefs.SynchroniserPreferencesDicosPersoReseau();
    EXPECT_EQ(m.prefs.DonneChaineDicoPersoSerialisay(), a + declare + defaut);
    // The other string is left alone.
    EXPECT_TRUE(m.prefs.DonneChaineDicoAlerteSerialisay().EstVide());
}

TEST(PrefsLingSynchroReseau, AlertListsKeepTheUsersChoiceForDeclaredLists)
{
    MondeSynchro m;
    m.contexte.prefs.MetsDicosAlerteReseau({Declaration("/reseau/regles.aprs", 2)});
    // A personal dictionary declared at the same path does not keep a list.
    m.contexte.prefs.MetsDicosPersoReseau({Declaration("/reseau/autre.aprs", 1)});
    UniChaine const moi = Enregistrement("/moi/l.aprs", false, true, true);
    UniChaine const declaree = Enregistrement("/reseau/regles.aprs", true, true, false);
    UniChaine const retiree = Enregistrement("/reseau/autre.aprs", true, true, false);
    // The record to drop stands between the two kept ones, so the result also shows that the
    // survivors keep their order.
    m.prefs.MetsChaineDicoAlerteSerialisay(moi + retiree + declaree);
    m.prefs.SynchroniserPreferencesDicosAlerteReseau();
    EXPECT_EQ(m.prefs.DonneChaineDicoAlerteSerialisay(), moi + declaree);
}

TEST(PrefsLingSynchroReseau, DamagedStringsAreCleanedNotFatal)
{
    MondeSynchro m;
    UniChaine const moi = Enregistrement("/moi/a.atq", false, false, true);
    for (char const *dechet : {";;;", "&&==;", "Chemin=%;", "Reseau=2&Chemin=%zz;"}) {
        SCOPED_TRACE(dechet);
        // The debris comes before a valid record, so reading has to pick up again after it.
        m.prefs.MetsChaineDicoPersoSerialisay(U(dechet) + moi);
        EXPECT_NO_THROW(m.prefs.SynchroniserPreferencesDicosPersoReseau());
        UniChaine const garde = m.prefs.DonneChaineDicoPersoSerialisay();
        // Only the valid record's survival at the end is required; what the debris itself leaves
        // in front is not fixed here.
        EXPECT_TRUE(garde.Texte().ends_with(moi.Texte()));
        // Stable: a second pass changes nothing.
        m.prefs.SynchroniserPreferencesDicosPersoReseau();
        EXPECT_EQ(m.prefs.DonneChaineDicoPersoSerialisay(), garde);
    }
}

} // namespace
