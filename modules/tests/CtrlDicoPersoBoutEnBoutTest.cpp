// The personal-dictionary controller of the real context with the real
// modules and the corrector: words the corrector reports as unknown in a
// French and an English paragraph are proposed to a new dictionary, saved,
// known after re-analysis (the inflected form too), known to a new context
// that opens the same dictionary at its start, and unknown once removed.
// Also what the modules answer for personal words: near-word recovery, the
// generic definition, the word result, and the glossaries of each language.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"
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

    // A word result of the saved word, as the dictionaries find it.
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat = ctrl.DonneMotResultatPourMot(mots[0]);
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(to_string(resultat->ChaineMot()), "Vromboschaud");
    EXPECT_EQ(resultat->IdentDico(), ident);

    // A new context, as the next start makes it: the same modules, the
    // dictionary its preferences list opened at its start. It knows both
    // words; the first context is left as it was.
    {
        std::unique_ptr<ContextePerso> suivant = libparlance::AlloueContextePerso();
        libparlance::InitialiseContextePersoEtape1(*suivant, true);
        suivant->DonnePrefs().MetsPermetAjoutDicoPers(true);
        suivant->DonnePrefs().MetsChaineDicoPersoAChargerSerialisay(
            ctrl.DonneObjPref(ident, false).DonneChaineSerialisay());
        libparlance::InitLibApresLectureDesPrefs(*suivant);
        CtrlDicoPerso &autre = suivant->DonneCtrlDicoPerso();
        EXPECT_TRUE(autre.DicoPersoEstOuvert(ident));
        EXPECT_FALSE(autre.EstModifie());
        EXPECT_EQ(autre.DonneTailleListeMotsDicoPerso(ident), 2u);
        {
            evaluation::Correcteur correcteurSuivant{*suivant};
            for (std::string const &texte : {francais, anglais})
                for (PhraseAnalysee const &p : correcteurSuivant.Analyse({texte}, 2))
                    EXPECT_TRUE(p.detections.empty()) << p.texte << ": " << p.detections[0].mot;
            correcteurSuivant.Libere();
        }
        autre.FermeTousLesDicos();
    }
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

// What the modules infer of a word the corrector proposes without a category
// from the analysis: a capital makes a name, capitals only or a full stop an
// abbreviation, and a word in small letters takes the category of the lexicon's
// words of its ending, with the inflections that follow; the corrector then
// accepts an inflected form of the saved word.
TEST_F(CtrlDicoPersoBoutEnBout, ProposalsTakeTheirCategoryFromTheirShapeAndEnding)
{
    CtrlDicoPerso &ctrl = Ctrl();
    bool const permis = Moteur::contexte->DonnePrefs().OnPermetAjoutDicoPers();
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(UniChemin(dossier.filePath("categ.atq")), UniChaine(u"Categ"), &ident,
                                            &message, true, CtrlDicoPerso::CreationAvecArchive))
        << to_string(message);
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        unsigned int categ;
        char16_t const *flexion;  // an inflected form it must get (null: none asked)
        char const *phrase;       // a sentence using that form, accepted once saved (null: none)
    } const cas[] = {
        {u"Vromboschaud", eLangue::Francais, 6, nullptr, nullptr},
        {u"ZRBQV", eLangue::Francais, 7, nullptr, nullptr},
        {u"Z.R.B.", eLangue::Francais, 7, nullptr, nullptr},
        {u"glorbifier", eLangue::Francais, 8, u"glorbifions", "Nous glorbifions les données chaque soir."},
        {u"flonkeux", eLangue::Francais, 2, u"flonkeuses", "Ces idées sont flonkeuses."},
        {u"brastouillage", eLangue::Francais, 1, u"brastouillages", "Les brastouillages sont finis."},
        {u"Flonkwidget", eLangue::Anglais, 6, nullptr, nullptr},
        {u"ZRBQV", eLangue::Anglais, 7, nullptr, nullptr},
        {u"glorbify", eLangue::Anglais, 8, u"glorbifies", "Every night the new clerk glorbifies the data for the whole team."},
        {u"flonkous", eLangue::Anglais, 2, nullptr, nullptr},
        {u"glorbishly", eLangue::Anglais, 4, nullptr, nullptr},
        {u"glorbness", eLangue::Anglais, 1, u"glorbnesses", nullptr},
        {u"flonkwidget", eLangue::Anglais, 1, u"flonkwidgets", "Both flonkwidgets are cheap."},
    };
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
    for (Cas const &c : cas)
        propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(c.mot), c.langue, nullptr));
    nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const mots = ctrl.NouveauxMots(propositions, ident);
    ASSERT_EQ(mots.Taille(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        Cas const &c = cas[i];
        CtrlDicoPerso::MotModifiableDicoPerso const &mot = mots[i];
        SCOPED_TRACE(to_string(UniChaine(c.mot)));
        EXPECT_EQ(to_string(mot.Forme()), to_string(UniChaine(c.mot)));
        EXPECT_EQ(mot.Categ(), c.categ);
        EXPECT_FALSE(mot.EstUneConfigLegale().has_value());
        std::vector<std::string> formes;
        for (CtrlDicoPerso::FormeFlechieDicoPerso const &f : mot.FormesFlechies())
            formes.push_back(to_string(f.Forme()));
        if (c.flexion != nullptr) {
            EXPECT_NE(std::find(formes.begin(), formes.end(), to_string(UniChaine(c.flexion))), formes.end())
                << ::testing::PrintToString(formes);
        }
        if (c.phrase == nullptr)
            continue;
        std::vector<std::string> const avant = MotsInconnus(c.phrase);
        EXPECT_EQ(avant, std::vector<std::string>{to_string(UniChaine(c.flexion))});
        UniChaine raison;
        ASSERT_TRUE(ctrl.EnregistreMotModifiable(mot, &raison)) << to_string(raison);
        EXPECT_TRUE(MotsInconnus(c.phrase).empty()) << c.phrase;
    }

    // Texts no analysis gives, through the same inference: a lone surrogate
    // before a verb's ending, and 65,535 units ending like a verb. A legal
    // word of at most 1,024 characters, or none.
    std::u16string const solitaire = std::u16string(u"glorb") + char16_t(0xD800) + u"ifier";
    std::u16string const long_ = std::u16string(65535 - 5, u'b') + u"ifier";
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> etranges;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
        for (std::u16string const *texte : {&solitaire, &long_})
            etranges.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(*texte), langue, nullptr));
    for (CtrlDicoPerso::MotModifiableDicoPerso const &mot : ctrl.NouveauxMots(etranges, ident)) {
        EXPECT_FALSE(mot.EstUneConfigLegale().has_value());
        EXPECT_LE(mot.FormeN().Longueur(), 1024u);
    }
    ctrl.SupprimeDico(ident, true);
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(permis);
}

// The corrector analyses on four workers while the user saves and removes a
// word again and again: the analysis reads the dictionaries under their locks
// and every pass ends with the sentences analysed.
TEST_F(CtrlDicoPersoBoutEnBout, AnalysisOnFourWorkersWhileAWordIsSaved)
{
    CtrlDicoPerso &ctrl = Ctrl();
    bool const permis = Moteur::contexte->DonnePrefs().OnPermetAjoutDicoPers();
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(UniChemin(dossier.filePath("fils.atq")), UniChaine(u"Fils"), &ident,
                                            &message, true, CtrlDicoPerso::CreationAvecArchive))
        << to_string(message);
    std::vector<std::string> const zones = {
        "Monsieur Vromboschaud arrive demain matin à la gare.",
        "The new flonkwidget works well, and both flonkwidgets are cheap.",
        "Le train de Vromboschaud part à midi, et il est toujours à l'heure.",
        "Every flonkwidget ships in a box with a manual and a spare part."};
    std::atomic<bool> fini{false};
    std::atomic<int> passes{0};
    std::vector<std::string> echecs;
    std::thread analyse([&] {
        evaluation::Correcteur autre{*Moteur::contexte};
        while (!fini.load()) {
            for (PhraseAnalysee const &p : autre.Analyse(zones, 4))
                if (!p.analysee)
                    echecs.push_back(p.texte);
            ++passes;
        }
        autre.Libere();
    });
    for (int i = 0; i < 12; ++i) {
        nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> proposition;
        proposition.Ajoute(i % 2 == 0
                               ? rdico::MotPourAjoutDuCorrecteur(UniChaine(u"Vromboschaud"), eLangue::Francais, nullptr)
                               : rdico::MotPourAjoutDuCorrecteur(UniChaine(u"flonkwidget"), eLangue::Anglais, nullptr));
        nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const mots = ctrl.NouveauxMots(proposition, ident);
        ASSERT_EQ(mots.Taille(), 1u);
        CtrlDicoPerso::MotModifiableDicoPerso const &mot = mots[0];
        UniChaine raison;
        EXPECT_TRUE(ctrl.EnregistreMotModifiable(mot, &raison)) << to_string(raison);
        if (i % 3 == 2) {
            EXPECT_TRUE(ctrl.SupprimeMotModifiable(mot, &raison)) << to_string(raison);
        }
    }
    // At least one pass saw the changes through.
    while (passes.load() < 2)
        std::this_thread::yield();
    fini = true;
    analyse.join();
    EXPECT_TRUE(echecs.empty()) << echecs.front();
    ctrl.SupprimeDico(ident, true);
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(permis);
}

// Personal words misspelt are found by the language's recovery; a new word
// starts with the language's generic definition.
TEST_F(CtrlDicoPersoBoutEnBout, RecoveryAndGenericDefinitionOfPersonalWords)
{
    CtrlDicoPerso &ctrl = Ctrl();
    bool const permis = Moteur::contexte->DonnePrefs().OnPermetAjoutDicoPers();
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(UniChemin(dossier.filePath("recup.atq")), UniChaine(u"Essai"), &ident,
                                            &message, true, CtrlDicoPerso::CreationAvecArchive))
        << to_string(message);

    struct Cas {
        unsigned int langue;
        eLangue langueDefinition;
        char16_t const *forme;
        char16_t const *faute;
        char const *definition;
    };
    for (Cas const &c : {Cas{2, eLangue::Francais, u"glaponnier", u"glaponier",
                             "«\u00A0glaponnier\u00A0», mot ajouté au dictionnaire personnel."},
                         Cas{4, eLangue::Anglais, u"flonkwidget", u"flonkwidgit",
                             "\u201Cflonkwidget\u201D, a word added to the personal dictionary."}}) {
        SCOPED_TRACE(c.definition);
        CtrlDicoPerso::MotModifiableDicoPerso mot = ctrl.NouveauMot(c.langue, UniChaine(c.forme), ident);
        EXPECT_EQ(to_string(UniChaine(mot.Definition(c.langueDefinition))), c.definition);
        EXPECT_EQ(to_string(CtrlDicoPerso::DonneDefGeneriqueAvecChaine(c.langueDefinition, UniChaine(c.forme))),
                  c.definition);
        EXPECT_TRUE(CtrlDicoPerso::DonneDefGeneriqueAvecChaine(c.langueDefinition, UniChaine()).EstVide());
        mot.MetsCateg(1);
        mot.VerifieEtRepare();
        ASSERT_TRUE(ctrl.EnregistreMotModifiable(mot, &message)) << to_string(message);

        rdico::RechercheDicoPerso *dico = ctrl.DicoPersoOuvert(ident);
        ASSERT_NE(dico, nullptr);
        auto trouve = [&](bool recuperation) {
            nbk::TableTriee<UniChaine, uint64_t> options;
            if (recuperation)
                options[rdico::AvecRecuperation] = 1;
            rdico::ListeInfoFormes formes;
            dico->DonneMots(nbk::ChaineN(c.faute), options, formes, nullptr);
            for (std::size_t i = 0; i < formes.Taille(); ++i)
                if (formes[i]->DonneChaine() == nbk::ChaineN(c.forme))
                    return formes[i]->EstFormeApprochee();
            return false;
        };
        EXPECT_FALSE(trouve(false));
        EXPECT_TRUE(trouve(true));
    }
    ctrl.SupprimeDico(ident, true);
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(permis);
}

// A glossary of each language opens with its module's searcher: its words are
// found, near words too, as words of that glossary and language; a damaged
// copy is refused with a message and leaves the rest open.
TEST_F(CtrlDicoPersoBoutEnBout, GlossariesOfBothLanguages)
{
    CtrlDicoPerso &ctrl = Ctrl();
    struct Cas {
        eLangue langue;
        char const *fichier;
        char16_t const *faute;
        char16_t const *forme;
    };
    for (Cas const &c : {Cas{eLangue::Francais, "glossaire_fr_1400000.glo", u"drise", u"drisse"},
                         Cas{eLangue::Anglais, "glossaire_en.glo", u"halyrad", u"halyard"}}) {
        SCOPED_TRACE(c.fichier);
        std::string const source = std::string(QUORVEL_ESSAIS_GLOSSAIRES) + "/" + c.fichier;
        LibparlanceAbs *module = DonneModuleDeLangue(c.langue);
        ASSERT_NE(module, nullptr);
        std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> chercheur = module->DonneRechercheGlossairePourLangue();
        ASSERT_NE(chercheur, nullptr);
        EXPECT_NE(chercheur->DonneFonctionRecuperation(), nullptr);
        rdico::RechercheDicoGlossaire g(*Moteur::contexte, UniChemin(UniChaine(source, UniChaine::kCodageUTF8)),
                                        std::move(chercheur));
        g.Charge();
        nbk::TableTriee<UniChaine, uint64_t> options;
        options[rdico::AvecRecuperation] = 1;
        rdico::ListeInfoFormes formes;
        g.DonneMots(nbk::ChaineN(c.faute), options, formes, nullptr);
        std::shared_ptr<rdico::InfoFormeDico> retrouvee;
        for (std::size_t i = 0; i < formes.Taille(); ++i)
            if (formes[i]->DonneChaine() == nbk::ChaineN(c.forme))
                retrouvee = formes[i];
        ASSERT_NE(retrouvee, nullptr);
        EXPECT_EQ(retrouvee->IdentDico(), g.Ident());
        EXPECT_EQ(retrouvee->Langue(), c.langue);
        EXPECT_TRUE(retrouvee->EstFormeApprochee());
        EXPECT_FALSE(retrouvee->EstFormeDicoPerso());
        EXPECT_NE(retrouvee->DonneNoMot(), 0u);

        // Through the controller: opened, then a copy cut short is refused.
        nbk::ChaineN ident;
        UniChaine message;
        ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(UniChemin(UniChaine(source, UniChaine::kCodageUTF8)), &ident,
                                                 &message))
            << to_string(message);
        EXPECT_EQ(ident, g.Ident());
        std::string const tronque = dossier.filePath(c.fichier).toStdString();
        {
            std::ifstream entree(source, std::ios::binary);
            std::string octets((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
            std::ofstream(tronque, std::ios::binary) << octets.substr(0, octets.size() / 3);
        }
        nbk::ChaineN autre;
        message = UniChaine();
        EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(UniChemin(UniChaine(tronque, UniChaine::kCodageUTF8)), &autre,
                                                  &message));
        EXPECT_FALSE(message.EstVide());
        EXPECT_TRUE(ctrl.DicoPersoEstOuvert(ident));
        EXPECT_TRUE(ctrl.SupprimeDico(ident, false));
    }
}

} // namespace
} // namespace boutenbout
