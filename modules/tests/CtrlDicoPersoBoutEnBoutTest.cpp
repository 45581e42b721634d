// The personal-dictionary controller of the real context with the real
// modules and the corrector: words the corrector reports as unknown in a
// French and an English paragraph are proposed to a new dictionary, saved,
// known after re-analysis (the inflected form too), known again once the
// dictionary is closed and opened from its file, and unknown once removed.

#include <algorithm>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

class CtrlDicoPersoBoutEnBout : public BoutEnBout {
protected:
    CtrlDicoPerso &Ctrl() { return Moteur::contexte->DonneCtrlDicoPerso(); }

    std::vector<std::string> MotsInconnus(std::string const &phrase)
    {
        std::vector<std::string> inconnus;
        for (PhraseAnalysee const &p : Analyse({phrase}))
            for (auto const &d : p.detections)
                inconnus.push_back(d.mot);
        return inconnus;
    }

    QTemporaryDir dossier;
};

TEST_F(CtrlDicoPersoBoutEnBout, CorrectorProposalsBecomeKnownWordsAndGoAgain)
{
    std::string const francais = "Monsieur Vromboschaud arrive demain matin à la gare.";
    std::string const anglais = "The new flonkwidget works well, and both flonkwidgets are cheap.";
    ASSERT_EQ(MotsInconnus(francais), std::vector<std::string>{"Vromboschaud"});
    std::vector<std::string> const inconnusEn = MotsInconnus(anglais);
    ASSERT_FALSE(inconnusEn.empty());
    for (std::string const &mot : inconnusEn)
        EXPECT_TRUE(mot == "flonkwidget" || mot == "flonkwidgets") << mot;

    CtrlDicoPerso &ctrl = Ctrl();
    bool const permis = Moteur::contexte->DonnePrefs().OnPermetAjoutDicoPers();
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
    UniChemin const chemin(dossier.filePath("perso.atq"));
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(chemin, UniChaine(u"Essai"), &ident, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << to_string(message);
    ctrl.OublieModifications();

    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"Vromboschaud"), eLangue::Francais, nullptr));
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"flonkwidget"), eLangue::Anglais, nullptr));
    nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const mots = ctrl.NouveauxMots(propositions, ident);
    ASSERT_EQ(mots.Taille(), 2u);
    // A capitalised word is a proper noun; the trade term a common noun.
    EXPECT_EQ(mots[0].Categ(), 6u);
    EXPECT_EQ(mots[1].Categ(), 1u);
    for (CtrlDicoPerso::MotModifiableDicoPerso const &mot : mots) {
        UniChaine raison;
        EXPECT_TRUE(ctrl.EnregistreMotModifiable(mot, &raison)) << to_string(raison);
    }
    EXPECT_EQ(ctrl.DonneTailleListeMotsDicoPerso(ident), 2u);

    // The sentences that hold them are analysed again, and nothing is unknown.
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({}, UniChaine(francais, UniChaine::kCodageUTF8)));
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({}, UniChaine(anglais, UniChaine::kCodageUTF8)));
    EXPECT_FALSE(ctrl.PhraseDoitEtreReanalysee({}, UniChaine(u"Rien de changé ici.")));
    EXPECT_TRUE(MotsInconnus(francais).empty());
    EXPECT_TRUE(MotsInconnus(anglais).empty());

    // Closed and opened again from its file: still known.
    ASSERT_TRUE(ctrl.SupprimeDico(ident, false));
    EXPECT_EQ(MotsInconnus(francais), std::vector<std::string>{"Vromboschaud"});
    nbk::ChaineN rouvert;
    ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(chemin, &rouvert, &message)) << to_string(message);
    EXPECT_EQ(rouvert, ident);
    EXPECT_TRUE(MotsInconnus(francais).empty());

    // Removed: the reports come back.
    nbk::ListeC<unsigned int> ids;
    ctrl.DonneListeMotsDicoPerso(ids, ident);
    ctrl.OublieModifications();
    for (unsigned int id : ids) {
        UniChaine raison;
        EXPECT_TRUE(ctrl.SupprimeMotModifiable(ctrl.DonneMotModifiable(ident, id), &raison)) << to_string(raison);
    }
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({}, UniChaine(francais, UniChaine::kCodageUTF8)));
    EXPECT_EQ(MotsInconnus(francais), std::vector<std::string>{"Vromboschaud"});
    EXPECT_EQ(MotsInconnus(anglais), inconnusEn);

    ctrl.SupprimeDico(ident, true);
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(permis);
}

} // namespace
} // namespace boutenbout
