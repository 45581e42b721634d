// The advanced-search index of the modules: its writer against bytes written
// out by hand, its refusals, its reader on cut and damaged files, and the
// module's search answering each criterion over small lexicons and over the
// staged tree, beside plain scans of the lexicon.

#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/TablesTraductions.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <map>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/recherche/MotRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/common/recherche/TablesPhonetiques.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/en/RimesEN.h"
#include "modules/fr/RimesFR.h"

namespace {

using recherche::IndexRechercheLexique;
using recherche::RechercheDicoLexique;
using Octets = std::vector<unsigned char>;
using V = ValeurRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Groupe = CritereGroupeRechercheAvancee;
// (form, lemma, category) of a result.
using Trouve = std::tuple<std::u16string, std::u16string, int>;
using Trouves = std::set<Trouve>;

// A lexicon held in memory with the stream it is read from.
struct PetitLexique {
    nbk::TamponMemoire octets;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::shared_ptr<lexique::Lexique> lexique;

    PetitLexique(char const *tsv, char const *langue, lexique::EcrivainLexique::ClasseFrequence classe = nullptr)
    {
        lexique::EcrivainLexique ecrivain(langue);
        for (auto &e : lexique::LisTexteFormes(tsv, "essai.tsv"))
            ecrivain.Ajoute(std::move(e));
        ecrivain.MetsClasseFrequence(std::move(classe));
        octets = ecrivain.Construis();
        flux = std::make_unique<nbk::TamponMemoire>(octets);
        flux->PositionneAuDebut();
        lexique = std::make_shared<lexique::Lexique>(flux.get());
    }
};

Octets Index(lexique::Lexique const &lexique, unsigned bitsCle = recherche::index_recherche::kBitsCle,
             recherche::GlossesParEntree const *glosses = nullptr)
{
    nbk::TamponMemoire sortie;
    recherche::EcrisIndexRecherche(lexique, sortie, bitsCle, glosses);
    unsigned char const *p = reinterpret_cast<unsigned char const *>(sortie.PreteDonneesBrutes());
    return Octets(p, p + sortie.Taille());
}

std::shared_ptr<Simple> Critere(UniChaine const &ident, V attendu, UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<Simple>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    c->MetsEstActif(true);
    return c;
}

std::shared_ptr<Simple> Mot(char16_t const *texte, UniChaine const &operateur)
{
    return Critere(kCritereMot, V(UniChaine(texte)), operateur);
}

std::shared_ptr<Groupe> Et(std::initializer_list<std::shared_ptr<CritereRechercheAvancee>> enfants)
{
    auto g = std::make_shared<Groupe>(Groupe::eTypeOperateurLogique::kEt);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

Trouves Cherche(RechercheDicoLexique &dico, std::shared_ptr<CritereRechercheAvancee const> const &requete,
                rdico::InterfaceRechercheDico::TableOptions const &options = {})
{
    rdico::ListeInfoFormes r;
    dico.DonneMotsAvecRechercheAvancee(requete, options, r, nullptr);
    // One result per (form, entry).
    std::set<std::pair<uint32_t, uint32_t>> uniques;
    for (uint64_t i = 0; i < r.Taille(); ++i)
        EXPECT_TRUE(uniques.emplace(r[i]->NoForme(), r[i]->DonneNoMot()).second)
            << QString::fromStdU16String(std::u16string(r[i]->DonneChaine().Prete())).toStdString();
    Trouves t;
    for (uint64_t i = 0; i < r.Taille(); ++i) {
        auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(r[i].get());
        EXPECT_NE(f, nullptr);
        if (f != nullptr)
            t.emplace(std::u16string(f->DonneChaine().Prete()), f->Lemme().Prete(), int(f->Categorie()));
    }
    return t;
}

// What one set has that the other lacks, for the failure messages of big sets.
std::string Difference(Trouves const &a, Trouves const &b)
{
    std::string texte;
    int n = 0;
    for (auto const &[sens, x, y] : {std::tuple<char const *, Trouves const *, Trouves const *>{"+", &a, &b},
                                     {"-", &b, &a}})
        for (Trouve const &t : *x)
            if (y->count(t) == 0 && n++ < 20)
                texte += std::string(sens) + QString::fromStdU16String(std::get<0>(t)).toStdString() + "/" +
                         QString::fromStdU16String(std::get<1>(t)).toStdString() + "/" +
                         std::to_string(std::get<2>(t)) + " ";
    return texte;
}

#define EXPECT_MEMES(a, b)                                                                                          \
    do {                                                                                                            \
        Trouves const a_ = (a), b_ = (b);                                                                           \
        EXPECT_TRUE(a_ == b_) << Difference(a_, b_);                                                                \
    } while (0)

constexpr char kFrancais[] = "chat\tchat\tnom\tm sg\t*\n"
                             "chats\tchat\tnom\tm pl\t*\n";

uint8_t ClasseChat(std::u16string_view forme)
{
    return forme == u"chat" ? 8 : 0;
}

// ---- The writer ----

TEST(IndexRecherche, OctetsDUnPetitLexique)
{
    PetitLexique const p(kFrancais, "fr", ClasseChat);
    ASSERT_EQ(p.lexique->AutomateFormes().NombreDeFormes(), 2u);
    nbk::AutomateAcycliqueMin::_Forme f;
    ASSERT_TRUE(p.lexique->AutomateFormes().FormePourNo(0, f));
    ASSERT_EQ(f.forme.Prete(), u"chat");
    // Five tables (no region in French, no compound): category, letters,
    // frequency, number, gender; one bit numbers the two forms.
    Octets const attendus = {
        'Q', 'V', 'R', 'I', 1, 0, 1, 0, 'f', 'r', 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0,
        // directory: criterion, position (8), size (4)
        2, 0, 0, 0, 104, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0,  //
        6, 0, 0, 0, 114, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0,  //
        8, 0, 0, 0, 136, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0,  //
        12, 0, 0, 0, 158, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, //
        13, 0, 0, 0, 180, 0, 0, 0, 0, 0, 0, 0, 19, 0, 0, 0, //
        // categories: one key (Nom, 1), its word list [entry 1]
        0x81, 1, 1, 0x84, 1, 0, 0x81, 1, 0, 0,
        // letters: 4 → (chat, 1), 5 → (chats, 1)
        0x82, 1, 1, 0x8E, 4, 0, 5, 7, 0x81, 0, 0, 0, 1, 0, 0, 0x81, 1, 0, 0, 1, 0, 0,
        // frequency: class 1 → chats (never met), class 4 → chat (lexicon class 8)
        0x82, 1, 1, 0x8E, 1, 0, 4, 7, 0x81, 1, 0, 0, 1, 0, 0, 0x81, 0, 0, 0, 1, 0, 0,
        // number: singular → chat, plural → chats
        0x82, 1, 1, 0x8E, 1, 0, 2, 7, 0x81, 0, 0, 0, 1, 0, 0, 0x81, 1, 0, 0, 1, 0, 0,
        // gender: masculine → both
        0x81, 1, 1, 0x8D, 1, 0, 0x82, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    EXPECT_EQ(Index(*p.lexique), attendus);
}

TEST(IndexRecherche, ReglesDeFrequenceEtDeCategorie)
{
    // Monotonic, and "at least class 4" of the search is lexicon class 8 on.
    for (unsigned c = 0; c < 15; ++c)
        EXPECT_LT(recherche::FrequenceRecherchePourClasse(uint8_t(c)),
                  recherche::FrequenceRecherchePourClasse(uint8_t(c + 1)));
    for (unsigned c = 0; c <= 15; ++c)
        EXPECT_EQ(RangFrequenceRAPourFreq(recherche::FrequenceRecherchePourClasse(uint8_t(c))) >= 4, c >= 8) << c;
    EXPECT_EQ(RangFrequenceRAPourFreq(recherche::FrequenceRecherchePourClasse(0)), 1u);
    EXPECT_EQ(RangFrequenceRAPourFreq(recherche::FrequenceRecherchePourClasse(15)), 6u);
    EXPECT_EQ(recherche::CategorieRecherchePourCategorie(lexique::Categorie::Auxiliaire),
              IdentCategorieGrammaticaleAEnumCategorieGrammaticale(kCategorieGrammaticaleVerbe));
    EXPECT_EQ(recherche::CategorieRecherchePourCategorie(lexique::Categorie::Autre), 0u);
}

TEST(IndexRecherche, RefuseUneFormeAuxEntreesTropNombreuses)
{
    // "est" has three entries; with 2-bit keys one bit numbers the forms and one
    // ranks the entries: the writer names the form.
    PetitLexique const p("est\têtre\taux\tipre 3 sg\t*\n"
                         "est\test\tnom\tm sg\t*\n"
                         "est\test\tadj\tepi inv\t*\n"
                         "été\tété\tnom\tm sg\t*\n",
                         "fr");
    EXPECT_NO_THROW(Index(*p.lexique, 3));
    try {
        Index(*p.lexique, 2);
        FAIL() << "accepted";
    } catch (std::invalid_argument const &e) {
        EXPECT_NE(std::string(e.what()).find("\"est\" has more than 2 entries"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Index(*p.lexique, 1), std::invalid_argument);
}

// ---- The reader ----

TEST(IndexRecherche, FichierTronqueOuDUnAutreLexiqueRefuse)
{
    PetitLexique const p(kFrancais, "fr", ClasseChat);
    Octets const octets = Index(*p.lexique);
    EXPECT_NO_THROW(IndexRechercheLexique(octets.data(), octets.size(), *p.lexique));
    for (std::size_t n = 0; n < octets.size(); ++n) {
        Octets const coupe(octets.begin(), octets.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(IndexRechercheLexique(coupe.data(), coupe.size(), *p.lexique), nbk::exceptions::TableNonValide)
            << n;
    }
    PetitLexique const autre("chat\tchat\tnom\tm sg\t*\nchien\tchien\tnom\tm sg\t*\n", "fr");
    EXPECT_THROW(IndexRechercheLexique(octets.data(), octets.size(), *autre.lexique), nbk::exceptions::TableNonValide);
    PetitLexique const anglais("cat\tcat\tnom\tsg\t*\ncats\tcat\tnom\tpl\t*\n", "en");
    EXPECT_THROW(IndexRechercheLexique(octets.data(), octets.size(), *anglais.lexique),
                 nbk::exceptions::TableNonValide);
}

// Every criterion the index answers, with each operator kind.
std::vector<std::shared_ptr<CritereRechercheAvancee>> TousLesCriteres()
{
    return {Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
            Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom), kOperateurNEstPas),
            Critere(kCritereNombreDeLettres, V(4), kOperateurEstSuperieurOuEgal),
            Critere(kCritereNombreDeLettres, V(5), kOperateurEstInferieur),
            Critere(kCritereFrequence, V(4), kOperateurEstSuperieurOuEgal),
            Critere(kCritereGenre, V(kGenreMasculin)),
            Critere(kCritereNombre, V(kNombrePluriel), kOperateurNEstPas),
            Critere(kCritereRegion, V(kRegionUSA)),
            Critere(kCritereMotCompose, V(UniChaine(u"chat")))};
}

TEST(IndexRecherche, FichierAbimeNeLitRienHorsDuFichier)
{
    // Each byte changed in turn: the file is refused, or every criterion
    // answers within its bytes (the sanitizers watch the reads).
    PetitLexique const p(kFrancais, "fr", ClasseChat);
    Octets const octets = Index(*p.lexique);
    for (unsigned char const valeur : {0x00, 0xFF, 0x7F}) {
        for (std::size_t i = 0; i < octets.size(); ++i) {
            Octets abime = octets;
            abime[i] = static_cast<unsigned char>(abime[i] == valeur ? valeur ^ 1 : valeur);
            std::unique_ptr<IndexRechercheLexique> index;
            try {
                index = std::make_unique<IndexRechercheLexique>(abime.data(), abime.size(), *p.lexique);
            } catch (nbk::exceptions::TableNonValide const &) {
                continue;
            }
            RechercheDicoLexique dico(p.lexique, eLangue::Francais, nullptr, nullptr);
            dico.MetsIndex(std::move(index));
            for (auto const &c : TousLesCriteres())
                Cherche(dico, c);
        }
    }
}

// ---- The module's search over a small lexicon ----

constexpr char kPetitFrancais[] = "chat\tchat\tnom\tm sg\t*\n"
                                  "chats\tchat\tnom\tm pl\t*\n"
                                  "chatte\tchat\tnom\tf sg\t*\n"
                                  "chat\tchatter\tverbe\timpe 2 sg\t*\n"
                                  "tour\ttour\tnom\tm sg\t*\n"
                                  "tour\ttour\tnom\tf sg\t*\n"
                                  "tours\ttour\tnom\tm pl\t*\n"
                                  "tours\ttour\tnom\tf pl\t*\n"
                                  "chat-huant\tchat-huant\tnom\tm sg\t*\n"
                                  "rapide\trapide\tadj\tepi sg\t*\n";

uint8_t ClassePetit(std::u16string_view forme)
{
    return forme == u"chat" || forme == u"tour" ? 12 : forme == u"chats" ? 5 : 0;
}

struct DicoIndexe {
    PetitLexique lexique;
    RechercheDicoLexique dico;
    DicoIndexe(char const *tsv, char const *langue, lexique::EcrivainLexique::ClasseFrequence classe)
        : lexique(tsv, langue, std::move(classe)),
          dico(lexique.lexique, std::string(langue) == "fr" ? eLangue::Francais : eLangue::Anglais, nullptr, nullptr)
    {
        octets = Index(*lexique.lexique);
        dico.MetsIndex(std::make_unique<IndexRechercheLexique>(octets.data(), octets.size(), *lexique.lexique));
    }
    Octets octets;
};

int const kNom = int(lexique::Categorie::Nom);
int const kVerbe = int(lexique::Categorie::Verbe);

TEST(IndexRecherche, ChaqueCritereSurUnPetitLexique)
{
    DicoIndexe d(kPetitFrancais, "fr", ClassePetit);
    struct Cas {
        char const *nom;
        std::shared_ptr<CritereRechercheAvancee> requete;
        Trouves attendus;
    } const kCas[] = {
        {"mot", Mot(u"chat", kOperateurCommencePar),
         {{u"chat", u"chat", kNom}, {u"chats", u"chat", kNom}, {u"chatte", u"chat", kNom},
          {u"chat", u"chatter", kVerbe}}},
        // A category alone gives each entry's own form.
        {"categorie", Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleVerbe)),
         {{u"chat", u"chatter", kVerbe}}},
        {"categorie et mot",
         Et({Mot(u"chat", kOperateurCommencePar),
             Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom))}),
         {{u"chat", u"chat", kNom}, {u"chats", u"chat", kNom}, {u"chatte", u"chat", kNom}}},
        {"lettres", Critere(kCritereNombreDeLettres, V(6), kOperateurEstSuperieurOuEgal),
         {{u"chatte", u"chat", kNom}, {u"rapide", u"rapide", int(lexique::Categorie::Adjectif)},
          {u"chat-huant", u"chat-huant", kNom}}},
        // Lexicon classes 12 and 5: search classes 6 and 3.
        {"frequence", Critere(kCritereFrequence, V(3), kOperateurEstSuperieurOuEgal),
         {{u"chat", u"chat", kNom}, {u"chat", u"chatter", kVerbe}, {u"chats", u"chat", kNom},
          {u"tour", u"tour", kNom}}},
        {"frequence egale", Critere(kCritereFrequence, V(6), kOperateurEstEgalA),
         {{u"chat", u"chat", kNom}, {u"chat", u"chatter", kVerbe}, {u"tour", u"tour", kNom}}},
        // The feminine "tour" is another entry than the masculine one only by
        // its readings: one lemma, one category, one entry.
        {"genre", Et({Mot(u"t", kOperateurCommencePar), Critere(kCritereGenre, V(kGenreFeminin))}),
         {{u"tour", u"tour", kNom}, {u"tours", u"tour", kNom}}},
        {"genre et verbe", Et({Critere(kCritereGenre, V(kGenreMasculin)),
                               Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleVerbe))}),
         {}},
        {"nombre", Critere(kCritereNombre, V(kNombrePluriel)),
         {{u"chats", u"chat", kNom}, {u"tours", u"tour", kNom}}},
        {"nombre sauf singulier",
         Et({Mot(u"chat", kOperateurCommencePar), Critere(kCritereNombre, V(kNombreSingulier), kOperateurNEstPas)}),
         {{u"chats", u"chat", kNom}}},
        {"compose", Critere(kCritereMotCompose, V(UniChaine(u"chat"))), {{u"chat-huant", u"chat-huant", kNom}}},
        // Only the parts that are forms of the lexicon are indexed.
        {"compose sans forme", Critere(kCritereMotCompose, V(UniChaine(u"huant"))), {}},
        // No regions in French, no data for the definitions.
        {"region", Critere(kCritereRegion, V(kRegionUSA)), {}},
        {"definition", Critere(kCritereDefinition, V(UniChaine(u"animal"))), {}},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Cherche(d.dico, c.requete), c.attendus) << c.nom;
}

TEST(IndexRecherche, TraductionDUnMotDeLAutreLangue)
{
    DicoIndexe d(kPetitFrancais, "fr", ClassePetit);
    std::vector<lexique::Lexique::Lecture> lectures;
    d.lexique.lexique->Lectures(nbk::ChaineN(u"chat"), lectures);
    ASSERT_FALSE(lectures.empty());
    uint32_t const chat = d.lexique.lexique->NoEntree(lectures[0].noLemme, lexique::Categorie::Nom);
    d.dico.MetsTraductionsInverses(nbk::ChaineN(u"EN"), [chat](uint32_t no) {
        return no == 7 ? std::vector<uint32_t>{chat} : std::vector<uint32_t>{};
    });
    auto const traduction = [](unsigned noMot, char16_t const *dico) {
        return Critere(kCritereTraduction, V(UniChaine(u"cat"), UniChaine(u"noun"), 1, {}, eLangue::Anglais, noMot,
                                             nbk::ChaineN(dico)));
    };
    EXPECT_EQ(Cherche(d.dico, traduction(7, u"EN")), (Trouves{{u"chat", u"chat", kNom}}));
    // Another word, another dictionary, or a text: nothing.
    EXPECT_TRUE(Cherche(d.dico, traduction(8, u"EN")).empty());
    EXPECT_TRUE(Cherche(d.dico, traduction(7, u"GLOSSAIRE")).empty());
    EXPECT_TRUE(Cherche(d.dico, Critere(kCritereTraduction, V(UniChaine(u"cat")))).empty());
}

TEST(IndexRecherche, DeuxEntreesDUneFormeNeSeConfondentPas)
{
    // "chat" is a noun and a verb: the verb's imperative is singular, and so is
    // the noun; the masculine meets the noun only.
    DicoIndexe d(kPetitFrancais, "fr", ClassePetit);
    EXPECT_EQ(Cherche(d.dico, Et({Mot(u"chat", kOperateurCorrespond), Critere(kCritereGenre, V(kGenreMasculin))})),
              (Trouves{{u"chat", u"chat", kNom}}));
}

TEST(IndexRecherche, RegionsAnglaisesEtFrequenceDesResultats)
{
    DicoIndexe d("color\tcolor\tnom\tsg\tus\n"
                 "colour\tcolour\tnom\tsg\tgb\n"
                 "cat\tcat\tnom\tsg\t*\n",
                 "en", [](std::u16string_view f) { return uint8_t(f == u"cat" ? 15 : 0); });
    EXPECT_EQ(Cherche(d.dico, Critere(kCritereRegion, V(kRegionUK))), (Trouves{{u"colour", u"colour", kNom}}));
    EXPECT_EQ(Cherche(d.dico, Critere(kCritereRegion, V(kRegionNeutre))), (Trouves{{u"cat", u"cat", kNom}}));
    // The results carry the search's frequency value, which its filter reads.
    rdico::ListeInfoFormes r;
    d.dico.DonneMotsAvecRechercheAvancee(Mot(u"cat", kOperateurCorrespond), {}, r, nullptr);
    ASSERT_EQ(r.Taille(), 1u);
    EXPECT_EQ(RangFrequenceRAPourFreq(r[0]->Freq()), 6u);
}

TEST(IndexRecherche, SansIndexSeulLeMotRepond)
{
    PetitLexique const p(kPetitFrancais, "fr", ClassePetit);
    RechercheDicoLexique dico(p.lexique, eLangue::Francais, nullptr, nullptr);
    EXPECT_EQ(dico.Index(), nullptr);
    EXPECT_EQ(Cherche(dico, Mot(u"tours", kOperateurCorrespond)), (Trouves{{u"tours", u"tour", kNom}}));
    EXPECT_TRUE(Cherche(dico, Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom))).empty());
    EXPECT_TRUE(Cherche(dico, Et({Mot(u"tours", kOperateurCorrespond),
                                  Critere(kCritereNombre, V(kNombrePluriel))}))
                    .empty());
}

TEST(IndexRecherche, LaLimiteDeResultatsCoupeLeDictionnaireEntier)
{
    DicoIndexe d(kPetitFrancais, "fr", ClassePetit);
    rdico::InterfaceRechercheDico::TableOptions o;
    o[rdico::MaxMotsATrouver] = 2;
    EXPECT_EQ(Cherche(d.dico, Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)), o).size(), 2u);
}

// ---- Definitions ----

// Two entries, three senses; the second key is shared by two entries, as
// WordNet's synsets are.
constexpr char kSourceDefinitions[] = "# comment\n"
                                      "mot\t1\n"
                                      "motdef\t100\n"
                                      "motdef\t200\n"
                                      "mot\t3\n"
                                      "motdef\t200\n"
                                      "def\t100\t0\ta large natural stream of water\n"
                                      "exemple\tthe river ran dry\n"
                                      "def\t200\t0\tthe bank of a River; Water's edge\n";

recherche::GlossesParEntree Glosses(std::string const &texte)
{
    std::istringstream flux(texte);
    return recherche::LisGlossesPourIndex(flux);
}

TEST(IndexRechercheDefinitions, LectureDeLaSource)
{
    recherche::GlossesParEntree const g = Glosses(kSourceDefinitions);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g.at(1), (std::vector<std::u16string>{u"a large natural stream of water",
                                                     u"the bank of a River; Water's edge"}));
    EXPECT_EQ(g.at(3), (std::vector<std::u16string>{u"the bank of a River; Water's edge"}));
    std::vector<std::u16string> mots;
    recherche::PourChaqueMotDeGlose(u"the bank of a River; Water's edge (É-x2)",
                                    [&](std::u16string const &m) { mots.push_back(m); });
    EXPECT_EQ(mots, (std::vector<std::u16string>{u"the", u"bank", u"of", u"a", u"river", u"water", u"s", u"edge",
                                                 u"é", u"x2"}));
}

TEST(IndexRechercheDefinitions, SourceAbimeeOuTronqueeRefusee)
{
    struct Cas {
        char const *source;
        char const *raison;
    };
    Cas const cas[] = {
        {"motdef\t100\ndef\t100\t0\tx\n", "before any"},
        {"mot\tun\n", "not a number"},
        {"mot\t0\n", "out of range"},
        {"mot\n", "without its number"},
        {"mot\t1\nmotdef\n", "without its key"},
        {"mot\t1\nmotdef\t1x\n", "not a number"},
        {"mot\t1\nmotdef\t100\ndef\t100\t0\n", "cut short"},
        {"mot\t1\nmotdef\t100\n", "has no \"def\" line"},
        {"mot\t1\nmotd\n", "unknown record \"motd\""},
    };
    for (Cas const &c : cas) {
        try {
            Glosses(c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (std::invalid_argument const &e) {
            EXPECT_NE(std::string(e.what()).find(c.raison), std::string::npos) << e.what();
        }
    }
    // Every cut of the source before its last "def" line leaves a key undefined.
    std::string const entier = kSourceDefinitions;
    std::size_t const dernier = entier.rfind("def\t200");
    for (std::size_t n = entier.find("motdef") + 1; n < dernier; ++n)
        EXPECT_THROW(Glosses(entier.substr(0, n)), std::invalid_argument) << n;
}

TEST(IndexRechercheDefinitions, LeCritereSurUnPetitLexique)
{
    PetitLexique const p("river\triver\tnom\tsg\t*\n"
                         "rivers\triver\tnom\tpl\t*\n"
                         "bank\tbank\tnom\tsg\t*\n"
                         "water\twater\tnom\tsg\t*\n",
                         "en");
    auto const entree = [&](char16_t const *lemme) {
        std::vector<lexique::Lexique::Lecture> l;
        for (uint32_t n = 1; n <= p.lexique->NbEntrees(); ++n) {
            l.clear();
            p.lexique->FormesEntree(n, 0, l);
            if (!l.empty() && l.front().lemme == lemme)
                return n;
        }
        return 0u;
    };
    uint32_t const noBank = entree(u"bank"), noWater = entree(u"water");
    ASSERT_NE(noBank, 0u);
    ASSERT_NE(noWater, 0u);
    // Bank: "a large natural stream of water", "the bank of a River; ...";
    // water: "the bank of a River; ...".
    recherche::GlossesParEntree const source = Glosses(kSourceDefinitions);
    recherche::GlossesParEntree const g{{noBank, source.at(1)}, {noWater, source.at(3)}};
    Octets const octets = Index(*p.lexique, recherche::index_recherche::kBitsCle, &g);
    RechercheDicoLexique dico(p.lexique, eLangue::Anglais, nullptr, nullptr);
    dico.MetsIndex(std::make_unique<IndexRechercheLexique>(octets.data(), octets.size(), *p.lexique));
    auto const definition = [&](char16_t const *texte, UniChaine const &op = UniChaine()) {
        return Cherche(dico, Critere(kCritereDefinition, V(UniChaine(texte)), op));
    };
    Trouve const bank{u"bank", u"bank", int(lexique::Categorie::Nom)};
    Trouve const water{u"water", u"water", int(lexique::Categorie::Nom)};
    // "River" in one gloss of each entry, lower-cased on both sides.
    EXPECT_EQ(definition(u"river"), (Trouves{bank, water}));
    EXPECT_EQ(definition(u"RIVER", kOperateurContient), (Trouves{bank, water}));
    // The page gives a word of the dictionary: its form is the word looked for.
    EXPECT_EQ(Cherche(dico, Critere(kCritereDefinition,
                                    V(UniChaine(u"river"), UniChaine(u"noun"), 1, {}, eLangue::Anglais,
                                      entree(u"river")),
                                    kOperateurContient)),
              (Trouves{bank, water}));
    // Every word of the value; a word no form spells finds nothing.
    EXPECT_EQ(definition(u"water bank"), (Trouves{bank, water}));
    EXPECT_TRUE(definition(u"stream").empty()); // not a form of this lexicon
    EXPECT_TRUE(definition(u"river stream").empty());
    EXPECT_TRUE(definition(u"rivers").empty());
    EXPECT_TRUE(definition(u"").empty());
    EXPECT_TRUE(definition(u"river", kOperateurNeContientPas).empty()); // both entries with glosses hold it
    // The sense found: bank's gloss with "river" is its second sense.
    ConteneurPaireNoFormeNoMot conteneur(&dico, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    dico.ExecuteRequeteSimple(*Critere(kCritereDefinition, V(UniChaine(u"river"))), conteneur, nullptr);
    std::map<uint32_t, unsigned> sens;
    for (std::size_t i = 0; i < conteneur.Paires().Taille(); ++i)
        sens[conteneur.Paires()[i].noMot] = conteneur.Paires()[i].indice;
    EXPECT_EQ(sens, (std::map<uint32_t, unsigned>{{noBank, 2u}, {noWater, 1u}}));
    // Several words: the sense of the first one.
    for (auto const &[texte, senseBank] : {std::pair<char16_t const *, unsigned>{u"river water", 2u}, {u"water river", 1u}}) {
        ConteneurPaireNoFormeNoMot deux(&dico, std::make_shared<ListeInfoPaireNoFormeNoMot>());
        dico.ExecuteRequeteSimple(*Critere(kCritereDefinition, V(UniChaine(texte))), deux, nullptr);
        std::map<uint32_t, unsigned> s2;
        for (std::size_t i = 0; i < deux.Paires().Taille(); ++i)
            s2[deux.Paires()[i].noMot] = deux.Paires()[i].indice;
        EXPECT_EQ(s2, (std::map<uint32_t, unsigned>{{noBank, senseBank}, {noWater, 1u}}));
    }

    // "NeContientPas": the other entries with glosses (river has one gloss
    // without "river" nor "bank"; "rivers" has none), whatever words the value
    // holds; nothing for a word no form spells, whose glosses cannot be told.
    {
        uint32_t const noRiver = entree(u"river");
        recherche::GlossesParEntree const trois{
            {noBank, source.at(1)}, {noWater, source.at(3)}, {noRiver, {u"a large natural stream of water"}}};
        Octets const o3 = Index(*p.lexique, recherche::index_recherche::kBitsCle, &trois);
        RechercheDicoLexique d3(p.lexique, eLangue::Anglais, nullptr, nullptr);
        d3.MetsIndex(std::make_unique<IndexRechercheLexique>(o3.data(), o3.size(), *p.lexique));
        auto const sauf = [&](char16_t const *texte) {
            return Cherche(d3, Critere(kCritereDefinition, V(UniChaine(texte)), kOperateurNeContientPas));
        };
        Trouve const river{u"river", u"river", int(lexique::Categorie::Nom)};
        EXPECT_EQ(sauf(u"river"), (Trouves{river}));
        EXPECT_EQ(sauf(u"bank"), (Trouves{river}));
        EXPECT_TRUE(sauf(u"water").empty());
        EXPECT_EQ(sauf(u"water bank"), (Trouves{river}));
        EXPECT_TRUE(sauf(u"stream").empty());
        EXPECT_TRUE(sauf(u"").empty());
        ConteneurPaireNoFormeNoMot c(&d3, std::make_shared<ListeInfoPaireNoFormeNoMot>());
        d3.ExecuteRequeteSimple(*Critere(kCritereDefinition, V(UniChaine(u"river")), kOperateurNeContientPas), c,
                                nullptr);
        ASSERT_EQ(c.Paires().Taille(), 1u);
        EXPECT_EQ(c.Paires()[0].indice, PaireNoFormeNoMot::kIndiceDefaut);
        // Cut inside the table: the reader refuses the file, and a list read
        // past its bytes makes the criterion select nothing.
        for (std::size_t n = o3.size() - 8; n < o3.size(); ++n)
            EXPECT_THROW(IndexRechercheLexique(o3.data(), n, *p.lexique), nbk::exceptions::TableNonValide) << n;
    }

    // A gloss of an entry the lexicon lacks is refused, naming it.
    recherche::GlossesParEntree trop = g;
    trop[9] = {u"river"};
    try {
        Index(*p.lexique, recherche::index_recherche::kBitsCle, &trop);
        FAIL() << "accepted";
    } catch (std::invalid_argument const &e) {
        EXPECT_NE(std::string(e.what()).find("entry 9"), std::string::npos) << e.what();
    }
    // Each cut of the file inside the definitions table is refused.
    for (std::size_t n = octets.size() - 8; n < octets.size(); ++n)
        EXPECT_THROW(IndexRechercheLexique(octets.data(), n, *p.lexique), nbk::exceptions::TableNonValide) << n;
}

// ---- The staged tree ----

QString DossierLangue(eLangue langue)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    QString const racine = stage != nullptr ? QString::fromUtf8(stage) : QString();
    return racine + (langue == eLangue::Francais ? "/LingFR" : "/LingEN");
}

std::shared_ptr<RechercheDicoLexique> const &DicoPartage(eLangue langue)
{
    // The classes the module gives its search.
    static auto const fr = [] {
        auto d = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Francais)), eLangue::Francais);
        d->MetsClassesRimes(&modules::ClassesRimesFR());
        return d;
    }();
    static auto const en = [] {
        auto d = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Anglais)), eLangue::Anglais);
        d->MetsClassesRimes(&modules::ClassesRimesEN());
        return d;
    }();
    return langue == eLangue::Francais ? fr : en;
}

RechercheDicoLexique &Dico(eLangue langue)
{
    return *DicoPartage(langue);
}

// Every reading of the lexicon, with its form's text. The word operators read
// a form up to its first blank or hyphen, so the scans leave such forms out
// where a word criterion takes part.
bool Simple_(std::u16string const &forme)
{
    return forme.find_first_of(u" -") == std::u16string::npos;
}

// The readings of a lexicon, read once per program.
std::vector<lexique::Lexique::Lecture> const &Lectures(lexique::Lexique const &lexique)
{
    static std::map<uint64_t, std::vector<lexique::Lexique::Lecture>> lues;
    auto &toutes = lues[lexique.Ident()];
    if (toutes.empty()) {
        nbk::AutomateAcycliqueMin const &automate = lexique.AutomateFormes();
        nbk::AutomateAcycliqueMin::_Forme f;
        for (uint32_t no = 0; no < automate.NombreDeFormes(); ++no)
            if (automate.FormePourNo(no, f))
                lexique.LecturesDeForme(no, f.forme, toutes);
    }
    return toutes;
}

template <typename Test>
Trouves Parcours(lexique::Lexique const &lexique, Test &&test)
{
    Trouves t;
    for (auto const &l : Lectures(lexique))
        if (test(l))
            t.emplace(l.forme, l.lemme, int(l.categorie));
    return t;
}

TEST(IndexRechercheDonnees, IndexOuvertDansLesDeuxLangues)
{
    EXPECT_TRUE(Dico(eLangue::Francais).RaisonIndex().EstVide()) << QString(Dico(eLangue::Francais).RaisonIndex()).toStdString();
    EXPECT_TRUE(Dico(eLangue::Anglais).RaisonIndex().EstVide()) << QString(Dico(eLangue::Anglais).RaisonIndex()).toStdString();
}

TEST(IndexRechercheDonnees, NomsEnTionFrequentsCommeUnParcours)
{
    RechercheDicoLexique &fr = Dico(eLangue::Francais);
    auto const tion = [](lexique::Lexique::Lecture const &l) {
        return l.categorie == lexique::Categorie::Nom && l.forme.size() >= 4 && Simple_(l.forme) &&
               l.forme.compare(l.forme.size() - 4, 4, u"tion") == 0;
    };
    Trouves const tous = Parcours(fr.Lexique(), tion);
    Trouves const frequents =
        Parcours(fr.Lexique(), [&](lexique::Lexique::Lecture const &l) { return tion(l) && l.classeFrequence >= 8; });
    // The French classes come from thin corpora: few of them are frequent.
    EXPECT_GT(frequents.size(), 10u);
    EXPECT_LT(frequents.size(), tous.size());
    EXPECT_MEMES(Cherche(fr, Et({Mot(u"tion", kOperateurTerminePar),
                                 Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                                 Critere(kCritereFrequence, V(4), kOperateurEstSuperieurOuEgal)})),
                 frequents);
}

TEST(IndexRechercheDonnees, AutresRequetesCommeLeursParcours)
{
    RechercheDicoLexique &fr = Dico(eLangue::Francais);
    RechercheDicoLexique &en = Dico(eLangue::Anglais);
    // Feminine plural nouns starting with "re".
    EXPECT_MEMES(Cherche(fr, Et({Mot(u"re", kOperateurCommencePar),
                              Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                              Critere(kCritereGenre, V(kGenreFeminin)), Critere(kCritereNombre, V(kNombrePluriel))})),
              Parcours(fr.Lexique(), [](lexique::Lexique::Lecture const &l) {
                  return l.categorie == lexique::Categorie::Nom && l.forme.starts_with(u"re") && Simple_(l.forme) &&
                         (l.traits & lexique::traits::kFeminin) && (l.traits & lexique::traits::kPluriel);
              }));
    // English adjectives of 7 letters or more: every form of an adjective
    // entry (a category belongs to the entry) whose letters are 7 or more.
    Trouves const adjectifs =
        Cherche(en, Et({Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleAdjectif)),
                        Critere(kCritereNombreDeLettres, V(7), kOperateurEstSuperieurOuEgal)}));
    Trouves const parcours = Parcours(en.Lexique(), [](lexique::Lexique::Lecture const &l) {
        return l.categorie == lexique::Categorie::Adjectif &&
               CompteNombreLettresPourRA(nbk::ChaineN(std::u16string_view(l.forme)), false) >= 7;
    });
    EXPECT_GT(adjectifs.size(), 1000u);
    EXPECT_MEMES(adjectifs, parcours);
}

// Runs every block at once on the calling thread.
class FileSurPlace : public nbk::FileOperations {
public:
    FileSurPlace() : FileOperations(UniChaine(u"essai recherche avancée")) {}
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            bloc(i);
    }
};

// The controller of a personal context whose dictionaries are both staged
// modules.
struct ControleurSurLesModules {
    ControleurSurLesModules()
    {
        ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico())
            .WillByDefault(::testing::ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
        gestionnaire.Ajoute(DicoPartage(eLangue::Francais));
        gestionnaire.Ajoute(DicoPartage(eLangue::Anglais));
    }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    CtrlRechercheAvancee ctrl{contexte};
};

TEST(IndexRechercheDonnees, ParLeControleurEtLesResultats)
{
    // The query a user builds, through the controller and the result engine,
    // over both staged modules: the French nouns in "-tion" of frequency class
    // 4 or more of the search.
    ControleurSurLesModules m;
    CtrlRechercheAvancee &ctrl = m.ctrl;
    auto requete = Et({Mot(u"tion", kOperateurTerminePar),
                       Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                       Critere(kCritereFrequence, V(4), kOperateurEstSuperieurOuEgal)});
    CtrlRechercheAvancee::TableOptionsRecherche options;
    // Inflected forms too: the page shows canonical forms only by default.
    options[rdico::SlmtFormeCanonique] = 0;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    FileSurPlace file;
    ResultatsRechercheAvancee const r = ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
    ASSERT_NE(r.Privee(), nullptr);
    std::map<std::u16string, Trouves> trouves;
    uint64_t n = 0;
    for (auto const &m : r.Privee()->motsResultats) {
        auto const *mot = dynamic_cast<recherche::MotRechercheLexique const *>(m.get());
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->CategGrammaticale().first,
                  int(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(kCategorieGrammaticaleNom)));
        EXPECT_FALSE(mot->CategGrammaticale().second.EstVide());
        EXPECT_GE(RangFrequenceRAPourFreq(mot->Freq()), 4u);
        EXPECT_FALSE(mot->Nombre().first.EstVide());
        // French nouns carry their gender; English ones have none.
        EXPECT_EQ(mot->Genre().first.EstVide(), mot->Langue() == eLangue::Anglais);
        trouves[std::u16string(mot->IdentDico().Prete())].emplace(std::u16string(mot->Forme().Prete()),
                                                                  std::u16string(mot->Lemme().Prete()), kNom);
        ++n;
    }
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        RechercheDicoLexique &dico = Dico(langue);
        EXPECT_MEMES(trouves[std::u16string(dico.DonneIdentDico().Prete())],
                     Parcours(dico.Lexique(), [](lexique::Lexique::Lecture const &l) {
                         return l.categorie == lexique::Categorie::Nom && l.forme.size() >= 4 && Simple_(l.forme) &&
                                l.forme.compare(l.forme.size() - 4, 4, u"tion") == 0 && l.classeFrequence >= 8;
                     }));
    }
    EXPECT_EQ(uint64_t(r.NbTotalResultat()), n);

    // The feminine plural nouns in "re": inflected forms, through the page's
    // option, as the module's own answer.
    auto feminins = Et({Mot(u"re", kOperateurCommencePar),
                        Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                        Critere(kCritereGenre, V(kGenreFeminin)), Critere(kCritereNombre, V(kNombrePluriel))});
    options[rdico::BitsLanguesActives] = Dico(eLangue::Francais).DonneMasqueLangues();
    ResultatsRechercheAvancee const f = ctrl.ExecuteRequete(feminins, options, affichage, nullptr, file);
    ASSERT_NE(f.Privee(), nullptr);
    Trouves parControleur;
    for (auto const &m : f.Privee()->motsResultats)
        if (auto const *mot = dynamic_cast<recherche::MotRechercheLexique const *>(m.get()))
            parControleur.emplace(std::u16string(mot->Forme().Prete()), std::u16string(mot->Lemme().Prete()), kNom);
    EXPECT_EQ(f.Privee()->motsResultats.Taille(), parControleur.size());
    EXPECT_MEMES(parControleur, Cherche(Dico(eLangue::Francais), feminins));
}

// The readings whose staged transcription has a rhyme of the word's and a
// syllable count n, by a plain scan of every transcription the index was
// written from; the word's own entry rhymes with no other word.
Trouves ParcoursRimes(lexique::Lexique const &lexique, eLangue langue, std::u16string const &mot, unsigned n)
{
    bool const fr = langue == eLangue::Francais;
    std::ifstream flux(std::string(QUORVEL_PHONETIQUE_TEXTES) + (fr ? "/phonetique_fr.tsv" : "/phonetique_en.tsv"),
                       std::ios::binary);
    EXPECT_TRUE(flux.good());
    auto const &classes = fr ? modules::ClassesRimesFR() : modules::ClassesRimesEN();
    dicophono::Syllabation const *syllabation = fr ? static_cast<dicophono::Syllabation const *>(
                                                         dicophono::SyllabationFR::Commun())
                                                   : dicophono::SyllabationEN::Commun();
    struct Ligne {
        std::u16string forme;
        uint32_t noMot, indice;
        std::u16string transcription;
    };
    std::vector<Ligne> lignes;
    std::string ligne;
    while (std::getline(flux, ligne)) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        QStringList const champs = QString::fromUtf8(ligne.data(), qsizetype(ligne.size())).split('\t');
        if (champs.size() != 5)
            continue;
        lignes.push_back({champs[0].toStdU16String(), champs[1].toUInt(), champs[2].toUInt(),
                          champs[4].toStdU16String()});
    }
    std::set<std::u16string> rimes;
    std::set<uint32_t> siennes;
    for (Ligne const &l : lignes)
        if (l.forme == mot) {
            rimes.insert(recherche::RimeDeTranscription(l.transcription, classes));
            siennes.insert(l.noMot);
        }
    rimes.erase(std::u16string());
    EXPECT_FALSE(rimes.empty());
    Trouves t;
    std::vector<uint32_t> nos;
    for (Ligne const &l : lignes) {
        if (siennes.count(l.noMot) != 0 || rimes.count(recherche::RimeDeTranscription(l.transcription, classes)) == 0)
            continue;
        nbk::ListeT<unsigned> const comptes =
            syllabation->NbSyllabes(nbk::ChaineN(std::u16string_view(l.transcription)));
        if (std::find(comptes.begin(), comptes.end(), n) == comptes.end())
            continue;
        nos.clear();
        lexique.NosFormesEntree(l.noMot, nos);
        if (l.indice >= nos.size())
            continue;
        if (auto const lecture = lexique.LectureDeFormeEntree(l.noMot, nos[l.indice]))
            t.emplace(lecture->forme, lecture->lemme, int(lecture->categorie));
    }
    return t;
}

TEST(IndexRechercheDonnees, RimesEtSyllabesCommeUnParcoursDesTranscriptions)
{
    // Through the controller and the result engine: the words of three
    // syllables rhyming with "maison", and the English ones of two rhyming
    // with "house".
    ControleurSurLesModules m;
    struct Cas {
        eLangue langue;
        char16_t const *mot;
        unsigned syllabes;
    } const kCas[] = {{eLangue::Francais, u"maison", 3}, {eLangue::Anglais, u"house", 2}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(QString::fromStdU16String(c.mot).toStdString());
        RechercheDicoLexique &dico = Dico(c.langue);
        Trouves const parcours = ParcoursRimes(dico.Lexique(), c.langue, c.mot, c.syllabes);
        EXPECT_GT(parcours.size(), 20u);
        auto const requete = Et({Critere(kCritereRime, V(UniChaine(c.mot))),
                                 Critere(kCritereNombreDeSyllabes, V(int(c.syllabes)), kOperateurEstEgalA)});
        EXPECT_MEMES(Cherche(dico, requete), parcours);

        CtrlRechercheAvancee::TableOptionsRecherche options;
        options[rdico::SlmtFormeCanonique] = 0;
        options[rdico::BitsLanguesActives] = dico.DonneMasqueLangues();
        CtrlRechercheAvancee::TableOptionsAffichage affichage;
        FileSurPlace file;
        ResultatsRechercheAvancee const r = m.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
        ASSERT_NE(r.Privee(), nullptr);
        auto const &classes = c.langue == eLangue::Francais ? modules::ClassesRimesFR() : modules::ClassesRimesEN();
        std::set<std::u16string> cibles;
        std::vector<lexique::Lexique::Lecture> siennes;
        dico.Lexique().Lectures(nbk::ChaineN(c.mot), siennes);
        Trouves parControleur;
        for (auto const &w : r.Privee()->motsResultats) {
            auto const *mot = dynamic_cast<recherche::MotRechercheLexique const *>(w.get());
            ASSERT_NE(mot, nullptr);
            parControleur.emplace(std::u16string(mot->Forme().Prete()), std::u16string(mot->Lemme().Prete()),
                                  int(lexique::Categorie::Nom));
            // The word's rhymes are those that selected it: each has the
            // rhyme asked for, and they are filed under the count asked for.
            EXPECT_GT(mot->Rimes().size(), 0u);
            for (auto const &rime : mot->Rimes())
                cibles.insert(recherche::RimeDeTranscription(rime.phonetiqueAvecSeparateurs.Prete(), classes));
            EXPECT_TRUE(mot->RimesSyllabes().Contient(c.syllabes));
            EXPECT_EQ(mot->NbSyllabes(), c.syllabes);
        }
        EXPECT_EQ(cibles.size(), 1u);
        // Forms and lemmas: the page's words carry the search's categories.
        std::set<std::pair<std::u16string, std::u16string>> a, b;
        for (auto const &[f, l, k] : parControleur)
            a.emplace(f, l);
        for (auto const &[f, l, k] : parcours)
            b.emplace(f, l);
        EXPECT_EQ(a, b);
    }
}

// The English entries one of whose glosses holds the word, by a plain scan of
// the definitions source the index was written from, as (form, lemma,
// category) of each entry's own form.
Trouves ParcoursGlosses(lexique::Lexique const &lexique, std::u16string const &mot)
{
    std::ifstream flux(std::string(QUORVEL_DICOS_TEXTES) + "/definitions_en.txt", std::ios::binary);
    EXPECT_TRUE(flux.good());
    recherche::GlossesParEntree const glosses = recherche::LisGlossesPourIndex(flux);
    auto const lettre = [](char16_t c) { return UniCaractere::EstAlphaNumerique(c); };
    Trouves t;
    std::vector<lexique::Lexique::Lecture> l;
    for (auto const &[entree, sens] : glosses) {
        bool trouve = false;
        for (std::u16string const &g : sens) {
            std::u16string bas = g;
            for (char16_t &c : bas)
                c = UniCaractere::Minuscule(c);
            for (std::size_t p = bas.find(mot); p != std::u16string::npos && !trouve; p = bas.find(mot, p + 1))
                trouve = (p == 0 || !lettre(bas[p - 1])) &&
                         (p + mot.size() == bas.size() || !lettre(bas[p + mot.size()]));
        }
        if (!trouve)
            continue;
        l.clear();
        lexique.FormesEntree(entree, 0, l);
        if (!l.empty())
            t.emplace(l.front().forme, l.front().lemme, int(l.front().categorie));
    }
    return t;
}

TEST(IndexRechercheDonnees, DefinitionContientCommeUnParcoursDesGloses)
{
    // Through the controller and the result engine: the English words whose
    // definition contains "river".
    ControleurSurLesModules m;
    CtrlRechercheAvancee &ctrl = m.ctrl;
    RechercheDicoLexique &en = Dico(eLangue::Anglais);
    Trouves const parcours = ParcoursGlosses(en.Lexique(), u"river");
    EXPECT_GT(parcours.size(), 200u);
    auto requete = Critere(kCritereDefinition, V(UniChaine(u"river")), kOperateurContient);
    EXPECT_MEMES(Cherche(en, requete), parcours);
    CtrlRechercheAvancee::TableOptionsRecherche options;
    options[rdico::SlmtFormeCanonique] = 0;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    FileSurPlace file;
    ResultatsRechercheAvancee const r = ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
    ASSERT_NE(r.Privee(), nullptr);
    Trouves parControleur;
    for (auto const &m : r.Privee()->motsResultats) {
        auto const *mot = dynamic_cast<recherche::MotRechercheLexique const *>(m.get());
        ASSERT_NE(mot, nullptr);
        // French has no definitions table: every word is English.
        EXPECT_EQ(mot->Langue(), eLangue::Anglais);
        parControleur.emplace(std::u16string(mot->Forme().Prete()), std::u16string(mot->Lemme().Prete()),
                              mot->DonneCategGrammaticale(nullptr));
    }
    // The controller's words carry the search's category codes: compare forms
    // and lemmas.
    std::set<std::pair<std::u16string, std::u16string>> a, b;
    for (auto const &[f, l, c] : parControleur)
        a.emplace(f, l);
    for (auto const &[f, l, c] : parcours)
        b.emplace(f, l);
    EXPECT_EQ(a, b);
    EXPECT_EQ(uint64_t(r.NbTotalResultat()), r.Privee()->motsResultats.Taille());

    // "NeContientPas": every other entry with glosses, as the scan gives them
    // (more than the search's cut of results: the operator's own pairs).
    std::ifstream flux(std::string(QUORVEL_DICOS_TEXTES) + "/definitions_en.txt", std::ios::binary);
    recherche::GlossesParEntree const glosses = recherche::LisGlossesPourIndex(flux);
    std::set<uint32_t> avec;
    for (auto const &[entree, sens] : glosses)
        avec.insert(entree);
    std::set<uint32_t> tenant;
    ConteneurPaireNoFormeNoMot contient(&en, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    en.ExecuteRequeteSimple(*requete, contient, nullptr);
    for (std::size_t i = 0; i < contient.Paires().Taille(); ++i)
        tenant.insert(contient.Paires()[i].noMot);
    ConteneurPaireNoFormeNoMot sauf(&en, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    en.ExecuteRequeteSimple(*Critere(kCritereDefinition, V(UniChaine(u"river")), kOperateurNeContientPas), sauf,
                            nullptr);
    std::set<uint32_t> obtenus, attendus;
    for (std::size_t i = 0; i < sauf.Paires().Taille(); ++i) {
        EXPECT_TRUE(sauf.Paires()[i].EstSansForme());
        obtenus.insert(sauf.Paires()[i].noMot);
    }
    std::set_difference(avec.begin(), avec.end(), tenant.begin(), tenant.end(),
                        std::inserter(attendus, attendus.end()));
    EXPECT_GT(obtenus.size(), uint64_t(RechercheDicoLexique::kNbMaxResultatsRecherche));
    std::vector<uint32_t> enTrop, manquants;
    std::set_difference(obtenus.begin(), obtenus.end(), attendus.begin(), attendus.end(), std::back_inserter(enTrop));
    std::set_difference(attendus.begin(), attendus.end(), obtenus.begin(), obtenus.end(), std::back_inserter(manquants));
    EXPECT_TRUE(enTrop.empty()) << enTrop.size() << " first " << enTrop.front();
    // Left out only: the few entries none of whose gloss words is a form of the
    // lexicon ("September 22"), which no list names.
    EXPECT_LT(manquants.size(), 200u);
    for (uint32_t e : manquants)
        for (std::u16string const &g : glosses.at(e))
            recherche::PourChaqueMotDeGlose(g, [&](std::u16string const &mot) {
                EXPECT_FALSE(en.Lexique().AutomateFormes().PremiereFormePour(nbk::ChaineN(std::u16string_view(mot))))
                    << e;
            });
}

// Where a case cuts the staged index: half the file, or the middle of one
// table (all the tables after it are then outside the file).
int64_t MilieuDeLaTable(QByteArray const &octets, uint32_t critere)
{
    auto const nombre = [&](int64_t p, int n) {
        uint64_t v = 0;
        for (int k = 0; k < n; ++k)
            v |= uint64_t(uint8_t(octets[qsizetype(p + k)])) << (8 * k);
        return v;
    };
    uint64_t const nbTables = nombre(20, 4);
    for (uint64_t t = 0; t < nbTables; ++t) {
        int64_t const e = 24 + 16 * int64_t(t);
        if (nombre(e, 4) == critere)
            return int64_t(nombre(e + 4, 8) + nombre(e + 12, 4) / 2);
    }
    return -1;
}

// The note the page shows beside a criterion that selects nothing in a
// language: asked of the staged modules' own tables, in both languages of the
// interface; a language the criterion is not offered in, or whose module is not
// loaded, is not named.
TEST(IndexRechercheDonnees, LaNoteDuCatalogueNommeLesLanguesSansDonnees)
{
    struct Phrases {
        DLocale locale;
        std::u16string francais, anglais;
    } const kPhrases[] = {
        {DLocale(DLocale::kFrancaisCanada), u"Pas de données pour ce critère en français\u00a0: il n’y sélectionne aucun mot.",
         u"Pas de données pour ce critère en anglais\u00a0: il n’y sélectionne aucun mot."},
        {DLocale(DLocale::kAnglaisEtatsUnis), u"No data for this criterion in French: it selects no word there.",
         u"No data for this criterion in English: it selects no word there."},
    };
    struct Cas {
        UniChaine const *critere;
        bool francais, anglais;
    } const kCas[] = {
        {&kCritereMot, false, false},
        {&kCritereCategorieGrammaticale, false, false},
        {&kCritereNombreDeLettres, false, false},
        {&kCritereFrequence, false, false},
        {&kCritereGenre, false, false},  // offered in French only, where it has data
        {&kCritereRegion, false, false}, // offered in English only, where it has data
        {&kCritereDefinition, true, false},
        {&kCritereGraphieRectifiee, true, false},
        {&kCritereProverbe, true, true},
        {&kCritereLangueOrigine, true, true},
        {&kCritereDonneesEncyclopediques, true, true},
        {&kCritereNiveauDeLangue, true, true},
        {&kCriterePositifNegatif, true, true},
        {&kCritereFortFaible, true, true},
    };
    ControleurSurLesModules m;
    // The product's message catalogues translate the English interface.
    InitLocaleLibparlance(*m.contexte.localisationPartagee);
    for (Phrases const &p : kPhrases) {
        m.contexte.locale = p.locale;
        for (Cas const &c : kCas) {
            SCOPED_TRACE(QString(*c.critere).toStdString() + (p.locale.Langue() == eLangue::Anglais ? " en" : " fr"));
            std::u16string attendu;
            if (c.francais)
                attendu = p.francais;
            if (c.anglais)
                attendu += (attendu.empty() ? u"" : u" ") + p.anglais;
            EXPECT_EQ(std::u16string(PreteNoteSansDonneesCritere(m.contexte, PreteDescriptionsCritere(m.contexte, *c.critere))),
                      attendu);
        }
    }
    // The French module alone: English is not named.
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    gestionnaire.Ajoute(DicoPartage(eLangue::Francais));
    InitLocaleLibparlance(*contexte.localisationPartagee);
    contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(std::u16string(PreteNoteSansDonneesCritere(contexte, PreteDescriptionsCritere(contexte, kCritereProverbe))),
              u"No data for this criterion in French: it selects no word there.");
}

// The result page's sentence of each criterion carries that note, in the
// interface's language, after the criterion's own words; a criterion with data
// in every language it is offered in carries none.
TEST(IndexRechercheDonnees, LaPhraseDuCritereSurLaPagePorteLaNote)
{
    ControleurSurLesModules m;
    InitLocaleLibparlance(*m.contexte.localisationPartagee);
    auto requete = std::make_shared<Groupe>(Groupe::eTypeOperateurLogique::kOu);
    requete->AjouteCritere(Mot(u"river", kOperateurCommencePar));
    requete->AjouteCritere(Critere(kCritereDefinition, V(UniChaine(u"river")), kOperateurContient));
    requete->AjouteCritere(Critere(kCritereFortFaible, V(kFortFaibleFort)));
    struct Cas {
        DLocale locale;
        std::u16string definition, fortFaible;
    } const kCas[] = {
        {DLocale(DLocale::kFrancaisCanada),
         u"Pas de données pour ce critère en français\u00a0: il n’y sélectionne aucun mot.",
         u"Pas de données pour ce critère en français\u00a0: il n’y sélectionne aucun mot. "
         u"Pas de données pour ce critère en anglais\u00a0: il n’y sélectionne aucun mot."},
        {DLocale(DLocale::kAnglaisEtatsUnis), u"No data for this criterion in French: it selects no word there.",
         u"No data for this criterion in French: it selects no word there. "
         u"No data for this criterion in English: it selects no word there."},
    };
    CtrlRechercheAvancee::TableOptionsRecherche options;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    FileSurPlace file;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.locale.Langue() == eLangue::Anglais ? "en" : "fr");
        m.contexte.locale = c.locale;
        ResultatsRechercheAvancee const r = m.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
        ASSERT_NE(r.Privee(), nullptr);
        auto phrase = [&](UniChaine const &ident) {
            auto const &d = r.Privee()->Filtre(IdentCritereAEnumCritere(ident)).descriptions;
            EXPECT_EQ(d.Taille(), 1u) << QString(ident).toStdString();
            return d.EstVide() ? std::u16string() : std::u16string(d[0].Texte());
        };
        std::u16string const mot = phrase(kCritereMot);
        EXPECT_NE(mot.find(u"river"), std::u16string::npos);
        EXPECT_EQ(mot.find(u" — "), std::u16string::npos);
        for (auto const &[ident, note] : {std::pair{&kCritereDefinition, &c.definition},
                                          std::pair{&kCritereFortFaible, &c.fortFaible}}) {
            std::u16string const p = phrase(*ident);
            std::u16string const fin = u" — " + *note;
            ASSERT_GT(p.size(), fin.size()) << QString(*ident).toStdString();
            EXPECT_EQ(p.substr(p.size() - fin.size()), fin);
        }
    }
}

// The lexicon's search is one object shared by every personal context, and the
// index object a dictionary lends is bound to one context: it lends none. What
// callers would ask of it comes from the search itself: a word named by its
// number alone is found from its entries.
TEST(IndexRechercheDonnees, SansIndexPreteUnMotSeRetrouveParSesEntrees)
{
    ControleurSurLesModules m;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        RechercheDicoLexique &dico = Dico(langue);
        EXPECT_EQ(dico.PrendsIndexRechercheAvancee(), nullptr);
        char16_t const *texte = langue == eLangue::Francais ? u"maison" : u"river";
        rdico::ListeInfoFormes formes;
        dico.DonneMots(nbk::ChaineN(texte), rdico::InterfaceRechercheDico::TableOptions(), formes, nullptr);
        ASSERT_FALSE(formes.EstVide());
        unsigned const no = formes[0]->DonneNoMot();
        auto const f = m.gestionnaire.DonneInfoFormePourNoMotIdentDico(int(no), dico.DonneIdentDico(), UniChaine(), -1, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DonneNoMot(), no);
        EXPECT_EQ(std::u16string(f->DonneChaine().Prete()), texte);
    }
}

TEST(IndexRechercheDonnees, IndexAbimeLaisseLeMot)
{
    struct Cas {
        eLangue langue;
        char const *index;
        char const *lexique;
        char16_t const *mot;
        // The table cut in its middle; none: the file cut at half.
        UniChaine const *table;
        // A table of no criterion of its own, by its number.
        uint32_t noTable = 0;
    };
    uint32_t const syllabes = IdentCritereAEnumCritere(kCritereNombreDeSyllabes);
    uint32_t const rimes = IdentCritereAEnumCritere(kCritereRime);
    using namespace recherche::index_recherche;
    Cas const cas[] = {
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", nullptr},
        {eLangue::Anglais, "Merlace.10.EN.psi", "lexique.en.qlx", u"river", &kCritereDefinition},
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", &kCritereTraduction},
        {eLangue::Anglais, "Merlace.10.EN.psi", "lexique.en.qlx", u"river", &kCritereTraduction},
        {eLangue::Anglais, "Merlace.10.EN.psi", "lexique.en.qlx", u"river", &kCritereDomaine},
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", nullptr,
         recherche::kTableTraductionsParGraphie},
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", nullptr, syllabes},
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", nullptr, rimes},
        {eLangue::Francais, "Merlace.10.psi", "lexique.fr.qlx", u"maison", nullptr, kSectionTextesRimes},
        {eLangue::Anglais, "Merlace.10.EN.psi", "lexique.en.qlx", u"river", nullptr, kSectionRimesFormes},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(c.index) + (c.table != nullptr ? " " + QString(*c.table).toStdString() : "") +
                     (c.noTable != 0 ? " " + std::to_string(c.noTable) : ""));
        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        QDir const source(DossierLangue(c.langue));
        // The language's data files but its index.
        for (QString const &nom : source.entryList(QDir::Files))
            if (nom != c.index)
                ASSERT_TRUE(QFile::link(source.filePath(nom), dossier.filePath(nom)));
        QFile entier(source.filePath(c.index));
        ASSERT_TRUE(entier.open(QIODevice::ReadOnly));
        QByteArray const octets = entier.readAll();
        int64_t const coupure =
            c.noTable != 0     ? MilieuDeLaTable(octets, c.noTable)
            : c.table != nullptr ? MilieuDeLaTable(octets, IdentCritereAEnumCritere(*c.table))
                                 : octets.size() / 2;
        ASSERT_GT(coupure, 0);
        QFile coupe(dossier.filePath(c.index));
        ASSERT_TRUE(coupe.open(QIODevice::WriteOnly));
        coupe.write(octets.left(qsizetype(coupure)));
        coupe.close();
        auto const dico = RechercheDicoLexique::OuvreDossierLangue(UniChemin(dossier.path()), c.langue);
        EXPECT_NE(std::u16string(dico->RaisonIndex()).find(QString(c.index).toStdU16String()), std::u16string::npos);
        Trouves const mot = Cherche(*dico, Mot(c.mot, kOperateurCorrespond));
        EXPECT_TRUE(mot.count({c.mot, c.mot, kNom}) == 1) << mot.size();
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom))).empty());
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereDefinition, V(UniChaine(u"river")))).empty());
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereRime, V(UniChaine(c.mot)))).empty());
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstEgalA)).empty());
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereDomaine, V(kDomaineZoologie))).empty());
        EXPECT_TRUE(Cherche(*dico, Critere(kCritereTraduction, V(UniChaine(u"cat")))).empty());
    }
}

// ---- The result page end to end ----

// A page of the staged modules' results: its complete document, our staged
// sheet's XHTML, and the page's script in QJSEngine over it.
struct PageDesModules {
    ControleurSurLesModules m;
    CtrlRechercheAvancee::TableOptionsRecherche options;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    FileSurPlace file;
    std::optional<ResultatsRechercheAvancee> resultats;
    fixture::DossierAffichageTemporaire dossier{fixture::DossierAffichageStage()};
    std::string html;
    std::unique_ptr<fixture::ScriptsPage> page;

    PageDesModules(std::shared_ptr<CritereRechercheAvancee> const &requete, eLangue langue, bool nonAlpha = false)
    {
        m.contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
        options[rdico::BitsLanguesActives] = Dico(langue).DonneMasqueLangues();
        if (nonAlpha)
            options[rdico::AccepteNonAlpha] = 1;
        resultats.emplace(m.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file));
    }
    ResultatsRechercheAvanceePriveeGenerique &P() { return *resultats->Privee(); }
    // The whole page rendered and its script loaded.
    bool Ouvre()
    {
        html = fixture::EnUTF8Rendu(
            XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::tcResultatsRA,
                                                                  resultats->DonneXML()));
        page = std::make_unique<fixture::ScriptsPage>(html);
        return page->EstPret() &&
               page->Charge(fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/recherche_avancee.js");
    }
    // The link the script follows, decoded, as the host hands it to the engine.
    ParametresLien DernierLien() const { return page->ParametresDernierLien(); }
    // Clicks, lets the overlay go, hands the action to the engine and its
    // answer to the script; the engine's answer.
    std::string Action(char const *xpath)
    {
        if (!page->Clique(xpath))
            return "<no such control: " + std::string(xpath) + ">";
        std::string const overlay = fixture::EnUTF8Rendu(resultats->DonneJavaScript(DernierLien(), affichage, options));
        Recois(overlay);
        std::string const reponse = fixture::EnUTF8Rendu(resultats->DonneJavaScript(DernierLien(), affichage, options));
        Recois(reponse);
        return reponse;
    }
    bool Recois(std::string const &texte)
    {
        return page->Evalue(QStringLiteral("QuorvelRechercheAvancee.recoisReponse"))
            .call({QJSValue(QString::fromStdString(texte))})
            .toBool();
    }
    // The lines the page shows, counted from the page's own answer.
    uint64_t MotsAffiches() const
    {
        std::string const mots = page->InnerHTML("//h:div[@id='ra_mots']");
        uint64_t n = 0;
        for (std::size_t p = 0; (p = mots.find("class=\"resultat\"", p)) != std::string::npos; ++p)
            ++n;
        return n;
    }
};

std::string Nombre(int64_t n)
{
    return fixture::EnUTF8Rendu(UniChaine::DonneNombreFormatay(DLocale(DLocale::kAnglaisEtatsUnis), static_cast<int>(n)));
}

TEST(PageRechercheAvanceeDonnees, NomsFrancaisEnTion)
{
    // With a gender and a number criterion that keep the nouns in -tion, so
    // that the page shows both and offers their filters.
    PageDesModules p(Et({Mot(u"tion", kOperateurTerminePar),
                         Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                         Critere(kCritereGenre, V(kGenreEpicene), kOperateurNEstPas),
                         Critere(kCritereNombre, V(kNombreInvariable), kOperateurNEstPas)}),
                     eLangue::Francais);
    int64_t const total = p.resultats->NbTotalResultat();
    ASSERT_GT(total, 100);
    ASSERT_TRUE(p.Ouvre()) << p.page->Erreur() << p.html.substr(0, 2000);
    fixture::DocumentRendu const doc(p.html);
    ASSERT_TRUE(doc.EstBienForme()) << p.html.substr(0, 2000);
    EXPECT_EQ(doc.Valeur("//h:span[@id='ra_cardinalitay']"), Nombre(total) + " résultats");
    // The first page: a hundred words, each a noun in -tion with its gender and number.
    std::vector<std::string> const mots = doc.Valeurs("//h:div[@id='ra_mots']//h:a[starts-with(@class, 'mot')]");
    ASSERT_EQ(mots.size(), 100u) << p.html.substr(0, 3000);
    for (std::string const &mot : mots)
        EXPECT_TRUE(mot.ends_with("tion") || mot.ends_with("tions")) << mot;
    std::vector<std::string> const categories =
        doc.Valeurs("//h:div[@class='resultat']//h:span[@class='categorie']");
    EXPECT_EQ(categories.size(), 100u);
    // Each word's category carries its gender and number ("nom fém. sing.").
    for (std::string const &categ : categories)
        EXPECT_TRUE(categ.starts_with("nom ") &&
                    (categ.find("masc.") != std::string::npos || categ.find("fém.") != std::string::npos) &&
                    (categ.find("sing.") != std::string::npos || categ.find("plur.") != std::string::npos))
            << categ;
    // Each line names its gender and number criteria (their values are those
    // the result set gives the criteria).
    std::string const xml = fixture::EnUTF8Rendu(p.resultats->DonneXMLResultatsRA());
    auto compte = [&xml](std::string const &motif) {
        uint64_t n = 0;
        for (std::size_t k = 0; (k = xml.find(motif, k)) != std::string::npos; ++k)
            ++n;
        return n;
    };
    EXPECT_EQ(compte("<critere_resultat type=\"13\" etiq=\"Genre\" "), 100u);
    EXPECT_EQ(compte("<critere_resultat type=\"12\" etiq=\"Nombre\" "), 100u);
    // The filters column with its counts, and the pagination.
    std::vector<std::string> const genres = doc.Valeurs("//h:div[@class='filtre'][@data-type='13']//h:a/@data-valeur");
    ASSERT_FALSE(genres.empty()) << p.html.substr(0, 3000);
    EXPECT_FALSE(doc.Valeurs("//h:div[@class='filtre']//h:span[@class='decompte']").empty());
    int32_t const pages = std::min<int32_t>(p.P().nbPagesMax, int32_t((total + 99) / 100));
    EXPECT_EQ(doc.Valeurs("//h:div[@id='ra_pagination']//h:a/@data-pages").size(), size_t(pages));

    // A sort change: the engine's page refresh, applied by the script.
    std::string reponse = p.Action("//h:a[@data-action='changementTri'][@data-type='alphabétique']");
    ASSERT_TRUE(reponse.starts_with("{\"cardinalitay\":")) << reponse.substr(0, 300);
    EXPECT_EQ(p.page->Texte("//h:span[@id='ra_cardinalitay']"), Nombre(total) + " résultats");
    EXPECT_EQ(p.MotsAffiches(), 100u);
    EXPECT_EQ(fixture::EnUTF8Rendu(p.P().triAppliquay), "alphabétique");

    // A page change: the second page's words and the pagination.
    reponse = p.Action("//h:a[@data-action='changementPage'][@data-pages='2']");
    ASSERT_TRUE(reponse.starts_with("{\"mots\":")) << reponse.substr(0, 300);
    EXPECT_EQ(p.P().pageCourante, 2);
    EXPECT_EQ(p.MotsAffiches(), uint64_t(std::min<int64_t>(100, total - 100)));

    // A gender filter: the count shown for it is the number of words it keeps.
    std::string const xpathGenre = "//h:div[@class='filtre'][@data-type='13']//h:a[@data-valeur='" +
                                   std::string(genres.size() > 1 ? genres[1] : genres[0]) + "']";
    std::string const decompte = p.page->Texte((xpathGenre + "//h:span[@class='decompte']").c_str());
    reponse = p.Action(xpathGenre.c_str());
    ASSERT_TRUE(reponse.starts_with("{\"cardinalitay\":")) << reponse.substr(0, 300);
    EXPECT_EQ(decompte, Nombre(int64_t(p.P().motsValides.Taille())));
    EXPECT_EQ(p.MotsAffiches(), std::min<uint64_t>(100, p.P().motsValides.Taille()));
    EXPECT_EQ(p.P().pageCourante, 1);

}

// The non-alphabetic option box, offered when the words have both kinds of
// forms: French nouns starting with "porte".
TEST(PageRechercheAvanceeDonnees, CaseDesFormesNonAlphabetiques)
{
    PageDesModules p(Et({Mot(u"porte", kOperateurCommencePar),
                         Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom))}),
                     eLangue::Francais, true);
    ASSERT_TRUE(p.P().aMotsAvecNonAlpha && p.P().aMotsSansNonAlpha);
    ASSERT_TRUE(p.Ouvre()) << p.page->Erreur() << p.html.substr(0, 2000);
    uint64_t const avant = p.P().motsValides.Taille();
    std::string const reponse = p.Action("//h:a[@data-action='caseACocher'][@data-cle='AccepteNonAlpha']");
    ASSERT_TRUE(reponse.starts_with("{\"cardinalitay\":")) << reponse.substr(0, 300) << p.html.substr(0, 3000);
    EXPECT_EQ(fixture::EnUTF8Rendu(UniChaine(p.P().Filtre(9997).valeurCourante.Prete())), "faux");
    EXPECT_LT(p.P().motsValides.Taille(), avant);
    for (auto const &ligne : p.P().motsValides)
        EXPECT_FALSE(ligne.first->ContientNonAlpha()) << fixture::EnUTF8Rendu(T(ligne.first->Forme()));
    // The count shown is the words kept, and they are the ones shown.
    int64_t const total = p.resultats->NbTotalResultat();
    EXPECT_EQ(uint64_t(total), p.P().motsValides.Taille());
    EXPECT_EQ(p.page->Texte("//h:span[@id='ra_cardinalitay']"), Nombre(total) + (total == 1 ? " résultat" : " résultats"));
    EXPECT_EQ(p.MotsAffiches(), std::min<uint64_t>(100, p.P().motsValides.Taille()));
}

TEST(PageRechercheAvanceeDonnees, DefinitionsAnglaises)
{
    PageDesModules p(Et({Critere(kCritereDefinition, V(UniChaine(u"river")))}), eLangue::Anglais);
    int64_t const total = p.resultats->NbTotalResultat();
    ASSERT_GT(total, 0);
    ASSERT_TRUE(p.Ouvre()) << p.page->Erreur() << p.html.substr(0, 2000);
    fixture::DocumentRendu const doc(p.html);
    ASSERT_TRUE(doc.EstBienForme()) << p.html.substr(0, 2000);
    EXPECT_EQ(doc.Valeur("//h:span[@id='ra_cardinalitay']"),
              Nombre(total) + (total == 1 ? " résultat" : " résultats"));
    EXPECT_EQ(doc.Valeurs("//h:div[@id='ra_mots']//h:a[starts-with(@class, 'mot')]").size(),
              size_t(std::min<int64_t>(100, total)));
    EXPECT_FALSE(doc.Valeurs("//h:div[@class='resultat']//h:span[@class='categorie']").empty());
    std::string const reponse = p.Action("//h:a[@data-action='changementTri'][@data-type='alphabétique']");
    ASSERT_TRUE(reponse.starts_with("{\"cardinalitay\":")) << reponse.substr(0, 300);
    EXPECT_EQ(p.MotsAffiches(), uint64_t(std::min<int64_t>(100, total)));
}

} // namespace
