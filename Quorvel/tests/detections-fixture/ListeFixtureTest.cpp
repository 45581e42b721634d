// The detections list built from a corrected text whose detections are known:
// the fixture modules, loaded by the real loader, analyse a French and an
// English document through the engine's controller, their word rules putting
// prism detections on chosen words (a correction with a message, repeated
// words, words of the words prism, words of the etymology prism). The engine's
// prism results become the list's detections through the controller's
// look-ups, and the tree they build (roots, sections, language groups, groups
// of identical cases, word and origin nodes) is compared with a reference
// computed here from the rule tables and the engine's sentences alone.

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/FournisseursDetection.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "Quorvel/tests/detections/LignesEssai.h"
#include "Quorvel/tests/detections/PhrasesEssai.h"
#include "modules/evaluation/EvaluationCorrecteur.h"

using fixture::GenreRegle;
using fixture::RegleScriptee;
using essais_ldd::AffichagePhrase;
using essais_ldd::PrismeDeLigne;
using essais_ldd::TexteJeton;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// ---- The scripted text ----

std::u16string const kDocumentFr = u"Le chat dort sur le tapis. Le chat dort dans la cuisine. Il dit oui à sa voisine. "
                                   u"La clef est sur la table. Sa clé est perdue, ma clé aussi.";
std::u16string const kDocumentEn =
    u"The cat is sleeping on the kitchen mat. The cat eats in the kitchen. We will see them at the station tomorrow.";

// What each module's rules put on a word: a common prism and, for the
// correction, the message's suggestion.
struct MotScripte {
    char16_t const *mot;
    uint16_t prisme;
    char16_t const *suggestion;
};

MotScripte const kMotsFr[] = {
    {u"chat", ePrismeLingErreurs, u"chien"},
    {u"tapis", ePrismeMotsRepetes, nullptr},
    {u"cuisine", ePrismeMotsRepetes, nullptr},
    {u"dort", ePrismeMots, nullptr},
    {u"dit", ePrismeMots, nullptr},
    {u"oui", ePrismeEtymologie, nullptr},
    {u"voisine", ePrismeEtymologie, nullptr},
};
MotScripte const kMotsEn[] = {
    {u"cat", ePrismeLingErreurs, u"dog"},
    {u"kitchen", ePrismeMotsRepetes, nullptr},
    {u"sleeping", ePrismeMots, nullptr},
    {u"eats", ePrismeMots, nullptr},
    {u"station", ePrismeEtymologie, nullptr},
    {u"tomorrow", ePrismeEtymologie, nullptr},
};

// What a sentence display reads of the words: the words prism's word (number,
// coarse category) and the origin the etymology dictionary gives a word.
struct MotLexique {
    char16_t const *mot;
    int32_t numero;
    eCategGrossiere categorie;
    uint16_t origine;
};
MotLexique const kLexique[] = {
    {u"dort", 101, kCategGrossiereVerbe, 0},     {u"dit", 102, kCategGrossiereVerbe, 0},
    {u"sleeping", 201, kCategGrossiereVerbe, 0}, {u"eats", 202, kCategGrossiereVerbe, 0},
    {u"oui", 0, kCategGrossiereAucune, 3},       {u"voisine", 0, kCategGrossiereAucune, 7},
    {u"station", 0, kCategGrossiereAucune, 7},   {u"tomorrow", 0, kCategGrossiereAucune, 12},
};

MotLexique const *DansLexique(std::u16string const &mot)
{
    for (MotLexique const &m : kLexique)
        if (mot == m.mot)
            return &m;
    return nullptr;
}

std::vector<RegleScriptee> Regles(MotScripte const *debut, MotScripte const *fin)
{
    std::vector<RegleScriptee> regles;
    for (MotScripte const *m = debut; m != fin; ++m) {
        RegleScriptee r;
        r.mot = m->mot;
        r.genre = GenreRegle::DetectionPrisme;
        r.numero = m->prisme;
        if (m->suggestion != nullptr)
            r.texte = m->suggestion;
        regles.push_back(r);
    }
    return regles;
}

// ---- The analysed text ----

class ListeFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ContextePerso *contexte = MoteurCorrecteur::Contexte();
        if (contexte == nullptr || MoteurCorrecteur::CodeDemarrage() != libparlance::kChargementReussi)
            return;
        // The plug-ins are built from the fixture's sources: their module
        // objects have its layout, and the test writes their rule tables.
        auto *fr = static_cast<fixture::ModuleFixture *>(DonneModuleDeLangue(eLangue::Francais));
        auto *en = static_cast<fixture::ModuleFixture *>(DonneModuleDeLangue(eLangue::Anglais));
        if (fr == nullptr || en == nullptr)
            return;
        // The suite before this one may leave the engine's workers running;
        // the rules are written, and the one analyser set, with none of them
        // at work.
        CtrlFilsAnalyse::Commun()->ArreteFils();
        fr->reglesAnalyse = Regles(std::begin(kMotsFr), std::end(kMotsFr));
        en->reglesAnalyse = Regles(std::begin(kMotsEn), std::end(kMotsEn));
        libparlance::MetsNbAnalyseursFixe(1);
        libparlance::TableErreursChargement erreurs;
        ctrlCorr.reset(CtrlCorr::CreeInstance(*contexte, &client, eLangue::Invalide, &erreurs));
        if (ctrlCorr == nullptr)
            return;
        TexteACorriger texte;
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(kDocumentFr)));
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(kDocumentEn)));
        ctrlCorr->PrendsTexteACorriger(texte, phrases);
        ctrlCorr->AnalyseEtAttendsFin(0);
        std::unique_lock verrou(client.mutex);
        client.fin.wait_for(verrou, std::chrono::seconds(60), [] { return client.nbFins > 0; });
    }
    static void TearDownTestSuite()
    {
        ctrlCorr.reset();
        phrases.clear();
        {
            std::lock_guard verrou(client.mutex);
            client.resultats.clear();
        }
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::MetsNbAnalyseursFixe(0);
    }

    void SetUp() override
    {
        ASSERT_NE(ctrlCorr, nullptr);
        ASSERT_EQ(phrases.size(), 8u);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        // A French correction: French rows before English ones.
        ctrl->langue = eLangue::Francais;
        for (std::shared_ptr<Phrase> const &phrase : phrases)
            affichages.push_back(std::make_unique<AffichagePhrase>(ctrl.get(), *phrase));
    }
    void TearDown() override
    {
        // The sentence displays delete their detections before the controller
        // its rows.
        detections.clear();
        cedees.clear();
        ctrl.reset();
        affichages.clear();
    }

    static ResAnalyseML const *Resultat(Phrase *phrase)
    {
        std::lock_guard verrou(client.mutex);
        auto const trouve = client.resultats.find(phrase);
        return trouve != client.resultats.end() ? dynamic_cast<ResAnalyseML const *>(trouve->second.get())
                                                : nullptr;
    }

    // The detection a sentence display makes of an engine result, placed as
    // the display places it: keyed (and so grouped) when its filter groups
    // identical cases, else under the controller's node.
    Detection *Place(AffichagePhrase &affichage, ResAnalyseML const &resultat, DetectPrisme const &d)
    {
        Filtre const *filtre = d.DonneFiltre() != nullptr ? d.DonneFiltre() : FiltrePourId(d.DonneIdPrisme());
        int const premier = d.DonneDebut();
        int const dernier = d.DonneFin() - 1;
        std::u16string const mot = TexteJeton(affichage.DonnePhrase(), premier);
        MotLexique const *lexique = DansLexique(mot);
        std::unique_ptr<Detection> detection;
        if (filtre == Prisme::FiltreMots() && lexique != nullptr) {
            MotPourPrismeMotsImpl const engine(u"QuorvelFR", affichage.DonneLangueSegment(premier), lexique->numero, 0,
                                              lexique->categorie);
            detection = std::make_unique<DetectionPrismeMots>(&affichage, premier, dernier, filtre, &d,
                                                              sMotPourPrismeMots(&engine));
        } else if (filtre == Prisme::FiltreEtymologie() && lexique != nullptr) {
            detection = std::make_unique<DetectionEtymo>(&affichage, premier, dernier, filtre, &d, lexique->origine);
        } else {
            detection = std::make_unique<DetectionIntervalle>(&affichage, premier, dernier, filtre, &d);
        }
        CleDM cle;
        if (ResAnalyseImpl *segment = resultat.DonneResAnalyseImplPourJeton(premier)) {
            FournisseurDInfoDetectionAvecIntervalle const fournisseur(segment, segment->DonneNoArbreCourant(), premier,
                                                                      dernier, d.DonneInfoSuppl());
            cle.RemplisToi(detection->DonneFiltre(), fournisseur);
        }
        detection->MetsActive(true);
        if (cle.DonneType() != 0)
            detection->MetsCle(cle);
        else
            detection->Attache(ctrl->DonneNoeudDetection(*detection));
        detections.push_back(std::move(detection));
        return detections.back().get();
    }

    static inline evaluation::ClientEvaluation client;
    static inline std::unique_ptr<CtrlCorr> ctrlCorr;
    static inline CtrlCorr::Phrases phrases;

    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::vector<std::unique_ptr<AffichagePhrase>> affichages;
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    std::vector<std::unique_ptr<Detection>> detections;
};

} // namespace

// The engine analysed the two documents in six sentences, each in its
// language, and its prism results are exactly the scripted words' (token,
// prism) pairs; placed through the controller, they build the reference tree:
// each correction or repetition under its section and language group, identical
// cases (same prism, same words) gathered under one group (a group of one
// shown as its member), words under one node per word, origins under one node
// per origin code; every section and root counts its detections per document.
TEST_F(ListeFixture, LArbreDesDetectionsEstCeluiDeLaReference)
{
    // ---- The reference, from the rules and the engine's sentences ----
    struct Attendue {
        std::size_t phrase;
        int jeton;
        IdPrisme prisme;
        std::u16string mot;
        eLangue langue;
    };
    std::vector<Attendue> attendues;
    std::set<Filtre const *> racines;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        Phrase const &phrase = *phrases[i];
        eLangue const langue = phrase.DonneLangueJeton(0);
        EXPECT_EQ(langue, phrase.IndexZone() == 0 ? eLangue::Francais : eLangue::Anglais) << i;
        for (int j = 0; j < phrase.NbJetons(); ++j) {
            std::u16string const mot = TexteJeton(phrase, j);
            std::vector<MotScripte> const table = langue == eLangue::Francais
                                                      ? std::vector<MotScripte>(std::begin(kMotsFr), std::end(kMotsFr))
                                                      : std::vector<MotScripte>(std::begin(kMotsEn), std::end(kMotsEn));
            for (MotScripte const &m : table)
                if (mot == m.mot) {
                    attendues.push_back({i, j, IdPrisme(static_cast<ePrisme>(m.prisme)), mot, langue});
                    Filtre const *filtre = FiltrePourId(attendues.back().prisme);
                    ASSERT_NE(filtre, nullptr);
                    racines.insert(filtre->DonneFiltreAffiche()->DonneFiltrePrincipal());
                }
        }
    }
    ASSERT_EQ(attendues.size(), 17u);

    // ---- The engine's results, made into the list's detections ----
    std::map<Detection const *, Attendue> donnees;
    for (Filtre const *racine : racines) {
        SCOPED_TRACE(QString(UniChaine(racine->DonneIdUnique())).toStdString());
        std::set<std::tuple<std::size_t, int, uint32_t>> obtenues;
        std::set<std::tuple<std::size_t, int, uint32_t>> prevues;
        for (Attendue const &a : attendues)
            if (FiltrePourId(a.prisme)->DescendantDeOuEgal(racine))
                prevues.emplace(a.phrase, a.jeton, a.prisme.DonneMot());
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            ResAnalyseML const *resultat = Resultat(phrases[i].get());
            ASSERT_NE(resultat, nullptr);
            std::vector<DetectPrisme const *> gardees;
            std::size_t const avant = cedees.size();
            resultat->DetectionsPrisme(gardees, cedees, racine->DonneId());
            for (std::size_t k = avant; k < cedees.size(); ++k)
                gardees.push_back(cedees[k].get());
            for (DetectPrisme const *d : gardees) {
                obtenues.emplace(i, d->DonneDebut(), d->DonneIdPrisme().DonneMot());
                EXPECT_EQ(d->DonneFin(), d->DonneDebut() + 1);
                Detection *detection = Place(*affichages[i], *resultat, *d);
                for (Attendue const &a : attendues)
                    if (a.phrase == i && a.jeton == d->DonneDebut() && a.prisme == d->DonneIdPrisme())
                        donnees.emplace(detection, a);
            }
        }
        EXPECT_EQ(obtenues, prevues);
    }
    ASSERT_EQ(donnees.size(), attendues.size());

    // ---- Where each detection sits ----
    std::map<std::pair<uint32_t, std::u16string>, std::set<ElementLDDParent *>> groupesParCas;
    std::map<std::pair<uint32_t, std::u16string>, int> membresParCas;
    std::map<std::u16string, std::set<ElementLDDParent *>> noeudsParMot;
    std::map<uint16_t, std::set<ElementLDDParent *>> noeudsParOrigine;
    std::map<ElementLDDParent *, int> parSection;
    for (auto const &[detection, a] : donnees) {
        SCOPED_TRACE(QString::fromStdU16String(a.mot).toStdString());
        Filtre const *prisme = FiltrePourId(a.prisme);
        ElementLDDParent *noeud = detection->DonneParent();
        ASSERT_NE(noeud, nullptr);
        if (auto *groupe = dynamic_cast<DetectionMultiple *>(noeud)) {
            EXPECT_NE(detection->DonneCle().DonneType(), 0);
            std::pair<uint32_t, std::u16string> const cas(a.prisme.DonneMot(), a.mot);
            groupesParCas[cas].insert(groupe);
            ++membresParCas[cas];
            noeud = groupe->DonneParent();
            ASSERT_NE(noeud, nullptr);
        } else {
            EXPECT_EQ(detection->DonneCle().DonneType(), 0) << "a keyed detection joins its group";
        }
        if (prisme == Prisme::FiltreMots()) {
            auto *mot = dynamic_cast<NoeudPrismeMots *>(noeud);
            ASSERT_NE(mot, nullptr);
            EXPECT_EQ(*mot->DonneMotPrismeMots(), *static_cast<DetectionPrismeMots const *>(detection)->DonneMotPrismeMots());
            noeudsParMot[a.mot].insert(noeud);
            noeud = noeud->DonneParent();
        } else if (prisme == Prisme::FiltreEtymologie()) {
            auto *origine = dynamic_cast<NoeudLangueEtymo *>(noeud);
            ASSERT_NE(origine, nullptr);
            noeudsParOrigine[DansLexique(a.mot)->origine].insert(noeud);
            noeud = noeud->DonneParent();
        } else if (noeud->DonneTypeLigne() == ElementLDD::kLigneLangue) {
            EXPECT_EQ(noeud, ctrl->DonneNoeudPrisme(PrismeDeLigne(prisme->DonneFiltreAffiche()), a.langue));
            noeud = noeud->DonneParent();
        }
        ASSERT_NE(noeud, nullptr);
        EXPECT_EQ(noeud->DonneFiltre(), PrismeDeLigne(prisme->DonneFiltreAffiche()));
        EXPECT_EQ(noeud, ctrl->DonneNoeudPrisme(noeud->DonneFiltre(), eLangue::Invalide));
        ++parSection[noeud];
    }
    // One group per case, with all its members; one node per word and per origin.
    for (auto const &[cas, groupes] : groupesParCas) {
        SCOPED_TRACE(QString::fromStdU16String(cas.second).toStdString());
        ASSERT_EQ(groupes.size(), 1u);
        DetectionMultiple *groupe = static_cast<DetectionMultiple *>(*groupes.begin());
        EXPECT_EQ(groupe->DonneNbTotal(), membresParCas[cas]);
        if (membresParCas[cas] == 1) {
            EXPECT_EQ(groupe->DonneNbEnfants(), 0) << "a group of one is shown as its member";
            EXPECT_EQ(groupe->DonneElementEffectif(), groupe->DonneRepresentant());
        } else {
            EXPECT_EQ(groupe->DonneNbEnfants(), membresParCas[cas]);
        }
    }
    EXPECT_EQ(noeudsParMot.size(), 4u);
    for (auto const &[mot, noeuds] : noeudsParMot)
        EXPECT_EQ(noeuds.size(), 1u);
    EXPECT_EQ(noeudsParMot[u"dort"].size(), 1u);
    EXPECT_EQ((*noeudsParMot[u"dort"].begin())->DonneNbTotal(), 2);
    EXPECT_EQ(noeudsParOrigine.size(), 3u);
    for (auto const &[origine, noeuds] : noeudsParOrigine)
        EXPECT_EQ(noeuds.size(), 1u);
    EXPECT_EQ((*noeudsParOrigine[7].begin())->DonneNbTotal(), 2) << "one origin, two languages";
    // The correction's case in each language made a group of two.
    uint32_t const erreursLing = IdPrisme(ePrismeLingErreurs).DonneMot();
    EXPECT_EQ((membresParCas[{erreursLing, u"chat"}]), 2);
    EXPECT_EQ((membresParCas[{erreursLing, u"cat"}]), 2);
    // Every case that occurs more than once in a prism that groups is one group.
    std::map<std::pair<uint32_t, std::u16string>, int> occurrences;
    for (auto const &[detection, a] : donnees)
        ++occurrences[{a.prisme.DonneMot(), a.mot}];
    for (auto const &[cas, nombre] : membresParCas)
        EXPECT_EQ(nombre, occurrences[cas]);

    // ---- Counts of the sections and roots, per document ----
    // A group counts as one detection to treat, in each document where it has
    // a member; the total counts every detection.
    for (auto const &[noeud, nombre] : parSection) {
        SCOPED_TRACE(QString(UniChaine(noeud->DonneFiltre()->DonneIdUnique())).toStdString());
        EXPECT_EQ(noeud->DonneNbTotal(), nombre);
        std::set<ElementLDD const *> unites;
        std::set<ElementLDD const *> unitesParDocument[2];
        for (auto const &[detection, a] : donnees) {
            ElementLDD const *unite = detection->DonneGroupe() != nullptr ? static_cast<ElementLDD const *>(detection->DonneGroupe())
                                                                          : detection;
            if (!noeud->Contient(detection) && !noeud->Contient(unite))
                continue;
            unites.insert(unite);
            unitesParDocument[phrases[a.phrase]->IndexZone()].insert(unite);
        }
        EXPECT_EQ(noeud->DonneNbATraiter(-1), static_cast<int>(unites.size()));
        EXPECT_EQ(noeud->DonneNbATraiter(0), static_cast<int>(unitesParDocument[0].size()));
        EXPECT_EQ(noeud->DonneNbATraiter(1), static_cast<int>(unitesParDocument[1].size()));
    }
    // A section with both languages shows both groups, the correction's
    // language first; its count to treat falls once every member of a group
    // is ignored, the total stays.
    ElementLDDParent *erreurs = ctrl->DonneNoeudPrisme(Prisme::FiltreLingErreurs(), eLangue::Invalide);
    ASSERT_NE(erreurs, nullptr);
    ASSERT_EQ(erreurs->DonneNbEnfantsAffiches(), 2);
    EXPECT_EQ(erreurs->DonneEnfant(0, false), ctrl->DonneNoeudPrisme(Prisme::FiltreLingErreurs(), eLangue::Francais));
    EXPECT_EQ(erreurs->DonneEnfant(0, false)->DonneRangTri(), 0);
    std::vector<Detection *> chats;
    for (auto const &[detection, a] : donnees)
        if (a.mot == u"chat")
            chats.push_back(const_cast<Detection *>(detection));
    ASSERT_EQ(chats.size(), 2u);
    int const avant = erreurs->DonneNbATraiter(-1);
    chats[0]->MetsEtat(ElementLDD::kIgnoree, true, false);
    EXPECT_EQ(erreurs->DonneNbATraiter(-1), avant) << "the group still has a case to treat";
    chats[1]->MetsEtat(ElementLDD::kIgnoree, true, false);
    EXPECT_EQ(erreurs->DonneNbATraiter(-1), avant - 1);
    EXPECT_EQ(erreurs->DonneNbATraiter(0), 0);
    EXPECT_EQ(erreurs->DonneNbTotal(), 4);
}

// The controller's teardown with the sentence displays' detections still in
// the tree: every row the controller made goes, each detection is left
// detached and still answers; the controller builds its rows again for the
// same detections, and its destructor takes them with the detections still
// attached (AddressSanitizer and LeakSanitizer check both).
TEST_F(ListeFixture, DetruisNoeudsAvecLesDetectionsAttachees)
{
    std::vector<Detection *> placees;
    for (Filtre const *racine : {Prisme::FiltreCorrLing(), Prisme::FiltreMots(), Prisme::FiltreEtymologie(),
                                 Prisme::FiltreStyle()}) {
        ASSERT_NE(racine, nullptr);
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            ResAnalyseML const *resultat = Resultat(phrases[i].get());
            ASSERT_NE(resultat, nullptr);
            std::vector<DetectPrisme const *> gardees;
            resultat->DetectionsPrisme(gardees, cedees, racine->DonneId());
            for (DetectPrisme const *d : gardees)
                placees.push_back(Place(*affichages[i], *resultat, *d));
        }
    }
    ASSERT_GE(placees.size(), 15u);
    bool groupe = false;
    for (Detection *d : placees)
        groupe = groupe || d->DonneGroupe() != nullptr;
    EXPECT_TRUE(groupe);

    ctrl->DetruisNoeuds();
    EXPECT_TRUE(ctrl->noeudsPrismes.empty());
    EXPECT_TRUE(ctrl->noeudsLangues.empty());
    for (Detection *d : placees) {
        EXPECT_EQ(d->DonneParent(), nullptr);
        EXPECT_EQ(d->DonneGroupe(), nullptr);
        EXPECT_FALSE(d->EstVisible());
        EXPECT_EQ(d->DonneElementRepresente(), d);
        d->MetsEtat(ElementLDD::kIgnoree, true, false);
        d->MetsEtat(ElementLDD::kATraiter, true, false);
    }

    // Placed again: new rows, the same counts.
    for (Detection *d : placees) {
        if (d->DonneCle().DonneType() != 0)
            d->Regroupe();
        else
            d->Attache(ctrl->DonneNoeudDetection(*d));
        EXPECT_NE(d->DonneParent(), nullptr);
    }
    int total = 0;
    for (auto const &[id, noeud] : ctrl->noeudsPrismes)
        if (noeud->DonneParent() == nullptr)
            total += noeud->DonneNbTotal();
    EXPECT_EQ(total, static_cast<int>(placees.size()));
    ctrl.reset();
    for (Detection *d : placees)
        EXPECT_EQ(d->DonneParent(), nullptr);
}

namespace {

// The engine's word results of the words prism, by word number: the word and
// its category.
class MotResultatEssai : public fixture::MotResultatNeutre {
public:
    MotResultatEssai(std::u16string m, std::u16string c) : mot(std::move(m)), categorie(std::move(c)) {}
    UniChaine ChaineMot() const override { return mot; }
    UniChaine const &ChaineCateg() const override { return categorie; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatEssai(*this); }
    UniChaine mot;
    UniChaine categorie;
};

class CtrlCorrMots : public fixture::FauxCtrlCorr {
public:
    using FauxCtrlCorr::FauxCtrlCorr;
    InterfaceRovavo_MotResultat *DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot) override
    {
        ++demandes[mot->DonneIdMot().no];
        auto const trouve = mots.find(mot->DonneIdMot().no);
        return trouve != mots.end() ? new MotResultatEssai(trouve->second.first, trouve->second.second) : nullptr;
    }
    std::map<int32_t, std::pair<std::u16string, std::u16string>> mots;
    std::map<int32_t, int> demandes;
};

// The sort setting of the words prism for the scope.
class StOrdreMots {
public:
    explicit StOrdreMots(int ordre)
    {
        Filtre const *mots = Prisme::FiltreMots();
        reglage = mots->OptionsDeTri(*MoteurCorrecteur::Contexte());
        if (reglage == nullptr && mots->DonneParent() != nullptr)
            reglage = mots->DonneParent()->OptionsDeTri(*MoteurCorrecteur::Contexte());
        if (reglage != nullptr) {
            avant = reglage->ValeurEntier();
            reglage->MetsValeur(ordre);
        }
    }
    ~StOrdreMots()
    {
        if (reglage != nullptr)
            reglage->MetsValeur(avant);
    }
    Reglage *reglage = nullptr;
    int avant = 0;
};

} // namespace

// The words prism's rows show the engine's word and its category (the word
// result asked once, a word without one asked again and shown empty), and
// sort alphabetically by the French collation or by category.
TEST_F(ListeFixture, MotsDuPrismeDesMotsEtLeursCategories)
{
    auto *moteur = new CtrlCorrMots(*MoteurCorrecteur::Contexte());
    moteur->mots = {{101, {u"œuvre", u"nom"}},
                    {102, {u"école", u"verbe"}},
                    {103, {u"zèbre", u"adjectif"}},
                    {104, {u"Écrire", u"verbe"}}};
    // The controller's own engine gives way to the one that knows the words.
    delete ctrl->ctrlCorr;
    ctrl->ctrlCorr = moteur;
    ctrl->conteneurTexte = &moteur->DonneConteneurTexte();
    ElementLDDParent *racine = ctrl->DonneNoeudPrisme(Prisme::FiltreMots(), eLangue::Invalide);
    ASSERT_NE(racine, nullptr);
    racine->MetsModeTroncage(ElementLDDParent::kSansTroncage);
    static char16_t const kDico[] = u"QuorvelFR";
    std::map<int32_t, NoeudPrismeMots *> noeuds;
    std::vector<std::unique_ptr<essais_ldd::LigneEssai>> feuilles;
    // école has two occurrences, the others one.
    for (int32_t numero : {101, 102, 103, 104, 105, 102}) {
        MotPourPrismeMotsImpl const mot(kDico, eLangue::Francais, numero, 0, kCategGrossiereNomCommun);
        NoeudPrismeMots *noeud = ctrl->DonneNoeudMot(racine, sMotPourPrismeMots(&mot));
        ASSERT_NE(noeud, nullptr);
        EXPECT_TRUE(noeuds.emplace(numero, noeud).second || noeuds[numero] == noeud);
        if (numero != 105) {
            feuilles.push_back(std::make_unique<essais_ldd::LigneEssai>(numero, numero + 1));
            noeud->AjouteEnfant(feuilles.back().get());
        }
    }
    EXPECT_EQ(QString(noeuds[101]->DonneTexteSimple(0)), QStringLiteral("œuvre, nom"));
    EXPECT_EQ(QString(noeuds[101]->DonneTexteAffiche(0).DonneChaineNonFormatee()), QStringLiteral("œuvre, nom"));
    EXPECT_NE(QString(noeuds[101]->DonneTexteAffiche(0).DonneChaineFormatee()),
              QString(noeuds[101]->DonneTexteAffiche(0).DonneChaineNonFormatee()))
        << "the category has its own colour";
    EXPECT_EQ(QString(noeuds[102]->DonneTexteAffiche(1).DonneChaineNonFormatee()), QStringLiteral("2"));
    EXPECT_TRUE(noeuds[105]->DonneTexteSimple(0).EstVide());
    noeuds[105]->DonneTexteSimple(0);
    EXPECT_EQ(moteur->demandes[101], 1) << "the word result is kept";
    EXPECT_EQ(moteur->demandes[105], 2) << "a word without result is asked again";

    auto const ordreVisible = [&] {
        racine->Invalide();
        std::vector<int32_t> ordre;
        for (int i = 0; i < racine->DonneNbEnfantsAffiches(); ++i)
            for (auto const &[numero, noeud] : noeuds)
                if (racine->DonneEnfant(i, false) == noeud)
                    ordre.push_back(numero);
        return ordre;
    };
    {
        StOrdreMots alphabetique(3);
        if (alphabetique.reglage == nullptr)
            GTEST_SKIP() << "the words prism has no sort setting";
        // French collation: accents and capitals after the base letter, the
        // ligature as its letters.
        EXPECT_EQ(ordreVisible(), (std::vector<int32_t>{102, 104, 101, 103}));
    }
    {
        StOrdreMots categorie(4);
        // adjectif, nom, verbe; within a category, the most frequent first.
        EXPECT_EQ(ordreVisible(), (std::vector<int32_t>{103, 101, 102, 104}));
    }
}

// The inconsistent spellings of the French document ("clef" once, "clé"
// twice), as the engine's variant set with its two variants reports them: one
// set row under the inconsistencies section's French row, one row per variant
// with its occurrences, "clé" the majority, and only the occurrence of "clef"
// marked in its sentence.
TEST_F(ListeFixture, JeuDeVariantesDuTexte)
{
    ctrl->prismeCorrection = Prisme::FiltreCorrLing();
    ctrl->prismeCourant = Prisme::FiltreCorrLing();
    JeuDeVariantesImpl jeu(eLangue::Francais, 500, 1, nbk::ChaineN(std::u16string_view(u"clé")));
    auto *cle = new VarianteMinimale(&jeu, nbk::ChaineN(std::u16string_view(u"clé")),
                                     nbk::ChaineN(std::u16string_view(u"clé")), 501, 0);
    auto *clef = new VarianteMinimale(&jeu, nbk::ChaineN(std::u16string_view(u"clef")),
                                      nbk::ChaineN(std::u16string_view(u"clef")), 502, 0);
    jeu.PreteVariantes().insert(cle);
    jeu.PreteVariantes().insert(clef);

    // Each sentence display places its occurrences, in text order.
    std::vector<std::unique_ptr<OccVariante>> occurrences;
    std::map<Variante const *, int> parVariante;
    std::map<std::size_t, int> jetonClef;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        std::vector<OccVariante *> nouvelles;
        for (int j = 0; j < phrases[i]->NbJetons(); ++j) {
            std::u16string const mot = TexteJeton(*phrases[i], j);
            VarianteImpl const *variante = mot == u"clé" ? cle : mot == u"clef" ? clef : nullptr;
            if (variante == nullptr)
                continue;
            occurrences.push_back(std::make_unique<OccVariante>(variante, affichages[i].get(), j, j, 0));
            nouvelles.push_back(occurrences.back().get());
            ++parVariante[variante];
            if (variante == clef)
                jetonClef[i] = j;
        }
        ctrl->PlaceOccurrencesVariantes(nouvelles, affichages[i].get());
    }
    ASSERT_EQ(parVariante[cle], 2);
    ASSERT_EQ(parVariante[clef], 1);
    ASSERT_EQ(ctrl->jeuxDeVariantes.size(), 1u);
    DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.begin()->second;
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(ligne->DonneJeu(), &jeu);
    EXPECT_EQ(ligne->DonneParent(), ctrl->DonneNoeudPrisme(Prisme::FiltreLingIncoherences(), eLangue::Francais));
    EXPECT_EQ(ligne->DonneNbVariantes(), 2u);
    EXPECT_EQ(ligne->DonneNbTotal(), 3);
    EXPECT_EQ(ligne->DonneVariante(cle)->DonneNbTotal(), 2);
    EXPECT_EQ(ligne->DonneVariante(clef)->DonneNbTotal(), 1);
    ligne->DonneNbEnfants();
    EXPECT_TRUE(ligne->EstVisible());
    EXPECT_EQ(ligne->DonneMajoritaire(), cle);
    // Only the minority variant's occurrence is marked, in its own sentence.
    ASSERT_EQ(jetonClef.size(), 1u);
    for (std::size_t i = 0; i < affichages.size(); ++i) {
        std::map<int, bool> attendues;
        if (jetonClef.count(i) != 0)
            attendues[jetonClef[i]] = true;
        EXPECT_EQ(affichages[i]->marques, attendues) << i;
    }
    EXPECT_EQ(QString(ligne->DonneTexteSimple()), QStringLiteral("clé/clef"));
    // The displays delete their occurrences before the engine's set goes.
    occurrences.clear();
    ctrl->DetruisNoeuds();
}
