// The "Traduction" and "Domaine" tables of the advanced-search index: their
// source readers on good, cut and damaged text, the writer's refusals, the
// module's search over small lexicons, and over the staged tree through the
// controller beside plain scans of the sources.

#include <gmock/gmock.h>

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/MotRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/common/recherche/TableDomaines.h"
#include "modules/common/recherche/TablesTraductions.h"

namespace {

using recherche::IndexRechercheLexique;
using recherche::RechercheDicoLexique;
using V = ValeurRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Paires = std::vector<std::pair<uint32_t, uint32_t>>;
// A result's lemma and its translation kinds ("Traduction" values).
using Resultats = std::map<std::u16string, std::vector<int64_t>>;

// A lexicon built in memory from a few TSV lines. The members are filled in the order they are
// declared: the written bytes, a stream over them, then the reader opened on that stream. Each one
// is made from the one before.
struct Lexique {
    nbk::TamponMemoire octets;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::shared_ptr<lexique::Lexique> lexique;

    Lexique(char const *tsv, char const *langue)
    {
        lexique::EcrivainLexique ecrivain(langue);
        // Each parsed form is moved into the writer, so the parsed list is spent when the loop
        // ends. The bytes can be built only after the last form is in.
        for (auto &e : lexique::LisTexteFormes(tsv, "essai.tsv"))
            ecrivain.Ajoute(std::move(e));
        octets = ecrivain.Construis();
        flux = std::make_unique<nbk::TamponMemoire>(octets);
        // The reader is handed this stream as it stands, so it is put back at the first byte
        // before the lexicon is opened on it.
        flux->PositionneAuDebut();
        lexique = std::make_shared<lexique::Lexique>(flux.get());
    }
    // Gives the entry number of a lemma and category by trying each entry in turn, or 0 when none
    // fits. Entry numbers start at 1, so 0 can't be mistaken for an entry, and the tests assert on
    // the numbers before using them. Tests look numbers up this way instead of assuming that
    // entries are numbered in the order of the TSV lines.
    uint32_t Entree(char16_t const *lemme, lexique::Categorie categorie) const
    {
        std::vector<lexique::Lexique::Lecture> l;
        for (uint32_t n = 1; n <= lexique->NbEntrees(); ++n) {
            // Emptied on each turn so that front() is a reading of entry n and not one left by the
            // entry before. The first reading is enough here, since the lemma and category asked
            // for belong to the entry and not to one of its forms.
            l.clear();
            lexique->FormesEntree(n, 0, l);
            if (!l.empty() && l.front().lemme == lemme && l.front().categorie == categorie)
                return n;
        }
        return 0;
    }
};

// The index with the given tables, and a search reading it.
struct Indexe {
    // The search is first made on the lexicon alone, then the index is written to a buffer, read
    // back through the real reader and attached. A test thus goes through both the writer and the
    // reader. The caller's lexicon should outlive this object, because the index is opened with a
    // reference to it.
    Indexe(Lexique const &l, std::vector<recherche::TableMotsSens> const &tables, eLangue langue)
        : dico(l.lexique, langue, nullptr, nullptr)
    {
        nbk::TamponMemoire sortie;
        recherche::EcrisIndexRecherche(*l.lexique, sortie, recherche::index_recherche::kBitsCle, nullptr, nullptr, &tables);
        auto const *p = reinterpret_cast<unsigned char const *>(sortie.PreteDonneesBrutes());
        // The buffer written to is local to the constructor, so the bytes are copied into the
        // member before the index is opened on them.
        octets.assign(p, p + sortie.Taille());
        dico.MetsIndex(std::make_unique<IndexRechercheLexique>(octets.data(), octets.size(), *l.lexique));
    }
    // The index is opened on a pointer into this vector, so it must not be resized afterwards. It
    // is declared before the search so that it is destroyed after it. The tests also read it
    // again, with a shorter length, to check that cut tables are refused.
    std::vector<unsigned char> octets;
    RechercheDicoLexique dico;
};

std::shared_ptr<Simple> Critere(UniChaine const &ident, V attendu, UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<Simple>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    // With no operator given the parameter is left out altogether, not set to an empty text. The
    // domain test checks that a search without it finds the same word as one with kOperateurEst.
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    c->MetsEstActif(true);
    return c;
}

// A criterion whose value is a word picked from a dictionary. The text "x" is no spelling in the
// small lexicons, so whatever is found comes from the entry number, the language and the
// dictionary name.
std::shared_ptr<Simple> Traduction(uint32_t noMot, char16_t const *dico, eLangue langue)
{
    return Critere(kCritereTraduction, V(UniChaine(u"x"), UniChaine(), 1, {}, langue, noMot, nbk::ChaineN(dico)));
}

// The lemmas found, each with the translation kinds its form carries.
Resultats Cherche(RechercheDicoLexique &dico, std::shared_ptr<CritereRechercheAvancee const> const &requete)
{
    rdico::ListeInfoFormes r;
    dico.DonneMotsAvecRechercheAvancee(requete, {}, r, nullptr);
    Resultats t;
    for (uint64_t i = 0; i < r.Taille(); ++i) {
        // A result of another class is reported as a failure and then skipped, so that one bad
        // result doesn't stop the whole test program on a null pointer.
        auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(r[i].get());
        EXPECT_NE(f, nullptr);
        if (f == nullptr)
            continue;
        // The lemma gets its place in the map even when its form carries no translation kind. The
        // domain test relies on this: it reads just the lemmas and ignores the empty lists. The
        // kinds are kept in a list and not a set, so a word found twice with its kind shows up as
        // two values and fails the comparison.
        std::vector<int64_t> &types = t[std::u16string(f->Lemme().Prete())];
        for (auto const &[critere, valeur] : f->ValeursRechercheAvancee())
            if (critere == nbk::ChaineN(u"Traduction"))
                types.push_back(valeur.ValeurNombre());
    }
    return t;
}

// Expects the reader to refuse the text, naming what the case says.
template <typename Lis>
void Refuse(Lis &&lis, std::string const &texte, std::string const &attendu)
{
    // The reader is any callable taking a stream, so the same check serves the plain function and
    // the lambdas that carry a lexicon with them.
    std::istringstream flux(texte);
    try {
        lis(flux);
        // Reached when the reader returns without throwing, which is the failure looked for. An
        // exception of another type isn't caught here and fails the test through the framework.
        ADD_FAILURE() << "accepted: " << texte;
    } catch (std::invalid_argument const &e) {
        // The expected text is searched for inside the message, so a case can give just the part
        // that matters, such as the line number or the faulty field.
        EXPECT_NE(std::string(e.what()).find(attendu), std::string::npos) << texte << " → " << e.what();
    }
}

// ---- Translation sources ----

constexpr char kTraductions[] = "# FreeDict\n"
                                "T\t1\t0\t7\t0\t0\t0\t\t\t\t\t\t\t\t\t\tcat\t\t\n"
                                "P\t2\t7\t0\n"
                                "P\t4\t9\t1\n";

// Fixes the second argument, leaving a function of the stream alone that can be passed to Refuse.
Paires LisTraductions(std::istream &flux)
{
    return recherche::LisTraductionsPourIndex(flux, "traductions");
}

TEST(IndexRechercheTraductions, LectureDeLaSource)
{
    std::istringstream flux(kTraductions);
    // Of the four lines, the comment and the T record give no pair. Each P record gives its first
    // two numbers, and its flags, 0 and 1 here, are not part of the result.
    EXPECT_EQ(LisTraductions(flux), (Paires{{2, 7}, {4, 9}}));
    // The bounds are tried at their first refused value: 16777216 is 2^24, one more than 24 bits
    // can hold, and 256 is one more than a byte can hold. The case starting with "#" shows that
    // comment lines count in the line numbers of the messages.
    struct Cas {
        char const *texte, *attendu;
    } const kCas[] = {
        {"P\t2\t7\n", "line 1: a precompiled translation"},
        {"P\t2\t7\t0\t5\n", "P and three numbers"},
        {"P\tdeux\t7\t0\n", "\"deux\" is not a number"},
        {"P\t0\t7\t0\n", "entry number 0"},
        {"P\t2\t16777216\t0\n", "out of range"},
        {"P\t2\t7\t256\n", "flags \"256\""},
        {"P\t2\t7\t\n", "flags \"\""},
        {"#\nX\t2\t7\t0\n", "line 2: unknown record \"X\""},
        {"T\t1\t0\t7\n", "T and 18 fields"},
    };
    for (Cas const &c : kCas)
        Refuse(LisTraductions, c.texte, c.attendu);
    // Every cut inside a line leaves a line cut short, which is refused; a
    // cut at a line's end is a shorter source.
    std::string const texte = kTraductions;
    // Tries the text's first n characters for each n short of the whole. Three sorts of cut are
    // accepted: just after a line break, just before one, where the last line is whole but
    // unterminated, and within the first line, where "# Free" is still a comment. The flags in the
    // P lines are one digit long, so no cut can leave a shorter number that still reads as a whole
    // record.
    for (std::size_t n = 1; n < texte.size(); ++n) {
        std::istringstream coupe(texte.substr(0, n));
        if (texte[n - 1] == '\n' || texte[n] == '\n' || n < texte.find('\n'))
            EXPECT_NO_THROW(LisTraductions(coupe)) << n;
        else
            EXPECT_THROW(LisTraductions(coupe), std::invalid_argument) << n;
    }
}

// Five forms of four entries. The form "chat" belongs both to the noun and to the verb "chatter",
// so a spelling alone doesn't name an entry here; the tests ask for a lemma and a category.
constexpr char kPetitFrancais[] = "chat\tchat\tnom\tm sg\t*\n"
                                  "chats\tchat\tnom\tm pl\t*\n"
                                  "chat\tchatter\tverbe\timpe 2 sg\t*\n"
                                  "tour\ttour\tnom\tm sg\t*\n"
                                  "rapide\trapide\tadj\tepi sg\t*\n";

TEST(IndexRechercheTraductions, LeCritereSurUnPetitLexique)
{
    Lexique const l(kPetitFrancais, "fr");
    uint32_t const chat = l.Entree(u"chat", lexique::Categorie::Nom);
    uint32_t const chatter = l.Entree(u"chatter", lexique::Categorie::Verbe);
    uint32_t const tour = l.Entree(u"tour", lexique::Categorie::Nom);
    uint32_t const rapide = l.Entree(u"rapide", lexique::Categorie::Adjectif);
    ASSERT_TRUE(chat && chatter && tour && rapide);
    // French to English: chat → 7 ("cat"), tour → 9; English to French:
    // 7 → chat and rapide, 8 → chatter.
    Paires const propres{{chat, 7}, {tour, 9}};
    // In these pairs the English number comes first and this lexicon's entry second, the reverse
    // of the list above. The pair (7, chat) repeats what the other direction already says, so chat
    // must come out once, as strict, and not a second time as related.
    Paires const inverses{{7, chat}, {7, rapide}, {8, chatter}};
    // The table is filed under the number of the criterion that will read it. The English numbers
    // need no English lexicon behind them: the table checks this lexicon's entries, and 7, 8 and 9
    // are just keys to search by.
    Indexe d(l, {{IdentCritereAEnumCritere(kCritereTraduction), recherche::TableTraductions(*l.lexique, propres, inverses)}},
             eLangue::Francais);
    int64_t const stricte = int64_t(recherche::kTraductionStricte), connexe = int64_t(recherche::kTraductionConnexe);
    // Traced through the two lists: 7 is named by chat's own pair, so chat is strict, while rapide
    // appears only in a reverse pair and is related. 9 exists only in the first list and 8 only in
    // the second, so each direction is tested alone. 10 is in neither and finds nothing.
    struct Cas {
        char const *nom;
        std::shared_ptr<CritereRechercheAvancee> requete;
        Resultats attendus;
    } const kCas[] = {
        // Both directions name chat; only the English side names rapide.
        {"cat", Traduction(7, u"EN", eLangue::Anglais), {{u"chat", {stricte}}, {u"rapide", {connexe}}}},
        {"sens francais seul", Traduction(9, u"EN", eLangue::Anglais), {{u"tour", {stricte}}}},
        {"sens anglais seul", Traduction(8, u"EN", eLangue::Anglais), {{u"chatter", {connexe}}}},
        {"mot sans traduction", Traduction(10, u"EN", eLangue::Anglais), {}},
        // A word of this language's dictionary, or of another, is no English word.
        {"mot francais", Traduction(7, u"FR", eLangue::Francais), {}},
        {"autre dictionnaire", Traduction(7, u"GLOSSAIRE", eLangue::Anglais), {}},
        {"texte", Critere(kCritereTraduction, V(UniChaine(u"cat"))), {}},
        // A word criterion meets the translation on the entry.
        {"et adjectif",
         [] {
             // The group is built in a lambda so that the case table can stay constant. Word 7
             // alone finds chat and rapide; requiring an adjective leaves rapide, and it must keep
             // its translation kind after the two criteria are joined.
             auto g = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
             g->AjouteCritere(Traduction(7, u"EN", eLangue::Anglais));
             g->AjouteCritere(Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleAdjectif)));
             return g;
         }(),
         {{u"rapide", {connexe}}}},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Cherche(d.dico, c.requete), c.attendus) << c.nom;

    // The result words show the kinds through the filler of the result page.
    rdico::ListeInfoFormes r;
    // The same query as the first case, run again to keep the forms themselves, since the result
    // word is built from a form and not from the map that Cherche returns.
    d.dico.DonneMotsAvecRechercheAvancee(Traduction(7, u"EN", eLangue::Anglais), {}, r, nullptr);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::map<std::u16string, std::u16string> types;
    for (uint64_t i = 0; i < r.Taille(); ++i) {
        recherche::MotRechercheLexique mot(dynamic_cast<recherche::FormeDicoLexique const &>(*r[i]));
        // The kinds are read from the word after this call has filled them from the form. The
        // assertion below stops the test if there isn't exactly one, because the first is then
        // read by index.
        mot.RemplisTraductions(contexte, r[i].get(), nullptr);
        ASSERT_EQ(mot.TypeTraduction().Taille(), 1u);
        types[std::u16string(mot.Lemme().Prete())] = std::u16string(mot.TypeTraduction()[0].first.Prete());
    }
    EXPECT_EQ(types, (std::map<std::u16string, std::u16string>{{u"chat", u"stricte"}, {u"rapide", u"connexe"}}));

    // An entry of the lexicon beyond it is refused, whichever side names it.
    for (auto const &[p, i] : {std::pair<Paires, Paires>{{{99, 7}}, {}}, {{}, {{7, 99}}}}) {
        // The lexicon has four entries, so 99 lies beyond it. It stands first in a pair of the
        // first list and second in a pair of the other, which are the two places where an entry of
        // this lexicon is expected.
        try {
            recherche::TableTraductions(*l.lexique, p, i);
            ADD_FAILURE() << "accepted";
        } catch (std::invalid_argument const &e) {
            EXPECT_NE(std::string(e.what()).find("entry 99"), std::string::npos) << e.what();
        }
    }
    // Each cut inside the table, the last of the file, is refused.
    for (std::size_t n = d.octets.size() - 8; n < d.octets.size(); ++n)
        EXPECT_THROW(IndexRechercheLexique(d.octets.data(), n, *l.lexique), nbk::exceptions::TableNonValide) << n;
}

TEST(IndexRechercheTraductions, UnTexteParLesGraphiesDeLAutreLangue)
{
    Lexique const fr(kPetitFrancais, "fr");
    Lexique const en("cat\tcat\tnom\tsg\t*\ncats\tcat\tnom\tpl\t*\nfast\tfast\tadj\tsg\t*\n"
                     "fast\tfast\tverbe\tinf\t*\n",
                     "en");
    uint32_t const chat = fr.Entree(u"chat", lexique::Categorie::Nom);
    uint32_t const rapide = fr.Entree(u"rapide", lexique::Categorie::Adjectif);
    uint32_t const tour = fr.Entree(u"tour", lexique::Categorie::Nom);
    uint32_t const cat = en.Entree(u"cat", lexique::Categorie::Nom);
    uint32_t const fastAdj = en.Entree(u"fast", lexique::Categorie::Adjectif);
    uint32_t const fastVerbe = en.Entree(u"fast", lexique::Categorie::Verbe);
    ASSERT_TRUE(chat && rapide && tour && cat && fastAdj && fastVerbe);
    // chat → cat, rapide → fast (the adjective); the verb "fast" names tour
    // from the English side only, as cat names rapide.
    Paires const propres{{chat, cat}, {rapide, fastAdj}};
    // cat names rapide without being named by it, while rapide's own translation is the adjective
    // "fast". The same French word must therefore be related when "cat" is searched and strict
    // when "fast" is: the kind belongs to the pair of words, not to the entry.
    Paires const inverses{{cat, chat}, {cat, rapide}, {fastVerbe, tour}};
    // Kept in a variable because it is used twice: as the table by entry number, and as the input
    // from which the table by spelling is made with the English lexicon. Both tables then hold the
    // same words and kinds.
    recherche::ListesMotsSens const parEntree = recherche::TableTraductions(*fr.lexique, propres, inverses);
    Indexe d(fr,
             {{IdentCritereAEnumCritere(kCritereTraduction), parEntree},
              {recherche::kTableTraductionsParGraphie, recherche::TableTraductionsParGraphie(*en.lexique, parEntree)}},
             eLangue::Francais);
    int64_t const stricte = int64_t(recherche::kTraductionStricte), connexe = int64_t(recherche::kTraductionConnexe);
    // A value with a text alone, with no language, entry number or dictionary, which is what sends
    // the search to the table by spelling.
    auto const texte = [](char16_t const *t) { return Critere(kCritereTraduction, V(UniChaine(t))); };
    // "Cats" must reach the entry of "cat" although it is a plural with a capital. "fast" is a
    // form of two entries: the adjective gives rapide and the verb gives tour. The last case asks
    // for the verb by its number and must give tour alone, which shows that the spelling isn't
    // used when a word is given.
    struct Cas {
        char const *nom;
        std::shared_ptr<Simple> requete;
        Resultats attendus;
    } const kCas[] = {
        {"lemme", texte(u"cat"), {{u"chat", {stricte}}, {u"rapide", {connexe}}}},
        {"forme flechie et capitale", texte(u"Cats"), {{u"chat", {stricte}}, {u"rapide", {connexe}}}},
        // One spelling of two entries: both entries' words.
        {"deux entrees", texte(u"fast"), {{u"rapide", {stricte}}, {u"tour", {connexe}}}},
        {"inconnu", texte(u"dog"), {}},
        {"vide", texte(u""), {}},
        // A word value still goes by its number.
        {"mot", Traduction(fastVerbe, u"EN", eLangue::Anglais), {{u"tour", {connexe}}}},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Cherche(d.dico, c.requete), c.attendus) << c.nom;
    // An entry beyond the other lexicon is refused, naming it.
    try {
        // The list is written by hand, with one foreign entry, 99, and chat as its word. The
        // English lexicon has three entries: cat, and the adjective and the verb "fast".
        recherche::TableTraductionsParGraphie(*en.lexique, {{99, {{chat, 0, false}}}});
        ADD_FAILURE() << "accepted";
    } catch (std::invalid_argument const &e) {
        EXPECT_NE(std::string(e.what()).find("entry 99"), std::string::npos) << e.what();
    }
    // Each cut inside the table by spelling, the last of the file, is refused.
    for (std::size_t n = d.octets.size() - 8; n < d.octets.size(); ++n)
        EXPECT_THROW(IndexRechercheLexique(d.octets.data(), n, *fr.lexique), nbk::exceptions::TableNonValide) << n;
}

// ---- WordNet's domains ----

constexpr char kSens[] = "# WordNet 3.0 senses\n"
                         "100\ta domestic animal\t\tanimal\t\t\t\t1\t1\n"
                         "200\tsloping land beside water\t\tlocation\t\t\t\t2\t1\n"
                         "300\ta financial institution\t\tpossession\t\t\t\t3\t1\n"
                         "400\tto hunt\t\tcompetition\t\t\t\t4\t2\n";

// The function has three kinds of answer: a domain's number, 0 for a known file that belongs to no
// domain, and -1 for a name it doesn't know. The last two must stay apart, because a sense without
// a domain is accepted while an unknown file name makes the senses source refused.
TEST(IndexRechercheDomaines, FichiersLexicographesEtDomaines)
{
    auto const code = [](UniChaine const &domaine) { return int(IdentDomaineAEnumDomaine(domaine)); };
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.animal"), code(kDomaineZoologie));
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.plant"), code(kDomaineBotanique));
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("verb.weather"), code(kDomaineSciencesDeLaTerre));
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.substance"), code(kDomaineBiochimie));
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("verb.emotion"), code(kDomainePsychologie));
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.artifact"), 0);
    // Most files belong to no domain; a name that is no file is not 0.
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.tops"), 0);
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("adj.ppl"), 0);
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("animal"), -1);
    // File names are matched with their case: "noun.tops" is known and gives 0, "noun.Tops" is
    // not.
    EXPECT_EQ(recherche::DomainePourFichierLexicographe("noun.Tops"), -1);
}

TEST(IndexRechercheDomaines, LectureDesSourcesCoupeesOuAbimees)
{
    // The file name is made of the ninth field, the part of speech, and the fourth: 1 and "animal"
    // give "noun.animal". Sense 200 has no domain but is still kept, with 0, so that an entry that
    // names it can be told from one naming a sense the source doesn't have.
    std::istringstream sens(kSens);
    recherche::DomainesDesSens const d = recherche::LisDomainesDesSens(sens);
    EXPECT_EQ(d, (recherche::DomainesDesSens{{100, uint8_t(IdentDomaineAEnumDomaine(kDomaineZoologie))},
                                              {200, 0},
                                              {300, uint8_t(IdentDomaineAEnumDomaine(kDomaineFinances))},
                                              {400, uint8_t(IdentDomaineAEnumDomaine(kDomaineSports))}}));
    auto const lisSens = [](std::istream &f) { return recherche::LisDomainesDesSens(f); };
    // Each case spoils one thing in a line that is otherwise whole, so the message can come from
    // one cause. In the last, the second line is well formed and gives sense 100 another file; the
    // number alone makes it a duplicate.
    struct Cas {
        char const *texte, *attendu;
    } const kSensAbimes[] = {
        {"100\tx\t\tanimal\t\t\t\t1\n", "line 1: a sense is 9 fields"},
        {"cent\tx\t\tanimal\t\t\t\t1\t1\n", "\"cent\" is not a number"},
        {"100\tx\t\tanimal\t\t\t\t1\t6\n", "unknown part of speech 6"},
        {"100\tx\t\tmagic\t\t\t\t1\t1\n", "unknown lexicographer file \"noun.magic\""},
        {"100\tx\t\tanimal\t\t\t\t1\t1\n100\tx\t\tfood\t\t\t\t1\t1\n", "line 2: sense 100 given twice"},
    };
    for (Cas const &c : kSensAbimes)
        Refuse(lisSens, c.texte, c.attendu);
    // Every line of the senses source ends with a one-digit field: any cut
    // inside a line loses a field.
    std::string const texte = kSens;
    // Starts two characters past the first line break, at the first digit of the second line.
    // Shorter cuts would fall in the comment line or just after it and leave no sense to read.
    for (std::size_t n = texte.find('\n') + 2; n < texte.size(); ++n) {
        std::istringstream coupe(texte.substr(0, n));
        if (texte[n - 1] == '\n' || texte[n] == '\n')
            EXPECT_NO_THROW(recherche::LisDomainesDesSens(coupe)) << n;
        else
            EXPECT_THROW(recherche::LisDomainesDesSens(coupe), std::invalid_argument) << n;
    }

    Lexique const l("cat\tcat\tnom\tsg\t*\nbank\tbank\tnom\tsg\t*\nhunt\thunt\tverbe\tinf\t*\n", "en");
    // The domains read from the undamaged source above are reused for each case, so the sole bad
    // input is the text that links entries to senses.
    auto const table = [&](std::istream &f) { return recherche::TableDomaines(*l.lexique, f, d); };
    // The lexicon has three entries, which makes 0 and 4 the nearest numbers outside it. In
    // "1:100," the comma opens a second item that is empty, and in "1:100,2:" the second item has
    // a rank but no sense. Sense 10 is the start of 100 but isn't a sense of its own, so numbers
    // must match whole.
    Cas const kMotsAbimes[] = {
        {"1\n", "line 1: an entry and its senses are 2 fields"},
        {"1\t\n", "2 fields"},
        {"1\t1:100\t2:200\n", "2 fields"},
        {"0\t1:100\n", "entry 0, beyond"},
        {"4\t1:100\n", "entry 4, beyond the lexicon's 3"},
        {"1\t1:100,\n", "\"\" is not rank:sense"},
        {"1\t1:100,2:\n", "\"\" is not a number"},
        {"1\t1:10\n", "sense 1:10 of entry 1 is not in the senses source"},
        {"1\t0:100\n", "rank 0 in \"0:100\""},
    };
    for (Cas const &c : kMotsAbimes)
        Refuse(table, c.texte, c.attendu);
}

TEST(IndexRechercheDomaines, LeCritereSurUnPetitLexique)
{
    Lexique const l("cat\tcat\tnom\tsg\t*\nbank\tbank\tnom\tsg\t*\nhunt\thunt\tverbe\tinf\t*\n", "en");
    uint32_t const cat = l.Entree(u"cat", lexique::Categorie::Nom), bank = l.Entree(u"bank", lexique::Categorie::Nom),
                   hunt = l.Entree(u"hunt", lexique::Categorie::Verbe);
    ASSERT_TRUE(cat && bank && hunt);
    // Cat: the animal; bank: the land, then the institution; hunt: the verb.
    std::istringstream sens(kSens),
        mots(std::to_string(cat) + "\t1:100\n" + std::to_string(bank) + "\t1:200,2:300\n" + std::to_string(hunt) +
             "\t1:400\n");
    // The senses are read first, because the table of domains looks up in them each sense that the
    // second stream names. Both streams are used up by a single reading.
    recherche::DomainesDesSens const d = recherche::LisDomainesDesSens(sens);
    Indexe x(l, {{IdentCritereAEnumCritere(kCritereDomaine), recherche::TableDomaines(*l.lexique, mots, d)}},
             eLangue::Anglais);
    auto const domaine = [&](UniChaine const &valeur, UniChaine const &op = UniChaine()) {
        std::set<std::u16string> t;
        // Just the lemmas are kept. These results carry no translation kinds, so the lists beside
        // them are empty.
        for (auto const &[lemme, types] : Cherche(x.dico, Critere(kCritereDomaine, V(valeur), op)))
            t.insert(lemme);
        return t;
    };
    using Lemmes = std::set<std::u16string>;
    EXPECT_EQ(domaine(kDomaineZoologie), (Lemmes{u"cat"}));
    EXPECT_EQ(domaine(kDomaineZoologie, kOperateurEst), (Lemmes{u"cat"}));
    EXPECT_EQ(domaine(kDomaineFinances), (Lemmes{u"bank"}));
    EXPECT_EQ(domaine(kDomaineSports), (Lemmes{u"hunt"}));
    // The entries with a sense in another domain; bank's first sense has none.
    EXPECT_EQ(domaine(kDomaineZoologie, kOperateurNEstPas), (Lemmes{u"bank", u"hunt"}));
    // A domain that no entry has and a text that names no domain both give an empty result, not an
    // error.
    EXPECT_TRUE(domaine(kDomaineCuisine).empty());
    EXPECT_TRUE(domaine(UniChaine(u"Zoo")).empty());
    // The pair names the sense of the domain: bank's second.
    ConteneurPaireNoFormeNoMot c(&x.dico, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    // Runs the criterion directly to get at the raw pairs of entry and sense, before they are
    // turned into forms.
    x.dico.ExecuteRequeteSimple(*Critere(kCritereDomaine, V(kDomaineFinances)), c, nullptr);
    ASSERT_EQ(c.Paires().Taille(), 1u);
    EXPECT_EQ(c.Paires()[0].noMot, bank);
    // The number is the rank written in the source, "2:300" for bank, and not the sense number or
    // the domain. Returning the first sense by default would give 1, the sloping land, which has
    // no domain.
    EXPECT_EQ(c.Paires()[0].indice, 2u);
    // The words carry the domain of the senses found, as the page's filter and
    // groups read it: under "NEstPas", each its own.
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    auto const valeurs = [&](UniChaine const &valeur, UniChaine const &op) {
        rdico::ListeInfoFormes r;
        x.dico.DonneMotsAvecRechercheAvancee(Critere(kCritereDomaine, V(valeur), op), {}, r, nullptr);
        std::map<std::u16string, std::vector<std::u16string>> t;
        for (uint64_t i = 0; i < r.Taille(); ++i) {
            recherche::MotRechercheLexique mot(dynamic_cast<recherche::FormeDicoLexique const &>(*r[i]));
            // As with the translation kinds, the domains must be filled from the form before they
            // are read. Each comes as an identifier and a label: the label is just checked not to
            // be empty, and the identifier is compared.
            mot.RemplisDomaineMotsResultats(contexte, r[i].get(), nullptr);
            for (auto const &[ident, etiquette] : mot.Domaines()) {
                EXPECT_FALSE(etiquette.EstVide());
                t[std::u16string(mot.Lemme().Prete())].push_back(std::u16string(ident.Prete()));
            }
        }
        return t;
    };
    using Valeurs = std::map<std::u16string, std::vector<std::u16string>>;
    EXPECT_EQ(valeurs(kDomaineFinances, kOperateurEst), (Valeurs{{u"bank", {u"Finances"}}}));
    // bank has two senses but shows one domain, since the land has none to show. hunt shows its
    // own domain and not the one that the query excludes.
    EXPECT_EQ(valeurs(kDomaineZoologie, kOperateurNEstPas), (Valeurs{{u"bank", {u"Finances"}}, {u"hunt", {u"Sports"}}}));
    EXPECT_EQ(valeurs(kDomaineSports, kOperateurNEstPas), (Valeurs{{u"bank", {u"Finances"}}, {u"cat", {u"Zoologie"}}}));
    // The domain table is the one table given to the index here, so the end of the file falls
    // within it. The eight lengths tried run from eight bytes short to one byte short, over the
    // same bytes.
    for (std::size_t n = x.octets.size() - 8; n < x.octets.size(); ++n)
        EXPECT_THROW(IndexRechercheLexique(x.octets.data(), n, *l.lexique), nbk::exceptions::TableNonValide) << n;
}

// ---- The staged tree, through the controller ----

// The catalogue offers "Traduction", and the result page fills its kinds, only
// when two language modules are loaded as the catalogue is first built: this
// program's catalogue is built with two registered before any test.
class DeuxModulesCharges : public ::testing::Environment {
public:
    // The framework calls this once, before the first test, which is what puts both modules in the
    // registry before a test can cause the catalogue to be built.
    void SetUp() override
    {
        // Registered for the life of the process, as loaded modules are; the
        // registry keeps them.
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            // The mock is never deleted, so it is marked as allowed to leak; otherwise gmock would
            // report it when the program exits. Its language is set before it is registered, so
            // that the registry can't see a module that doesn't yet answer for its language.
            auto *module = new ::testing::NiceMock<fixture::ModuleFake>;
            ::testing::Mock::AllowLeak(module);
            ON_CALL(*module, DonneLangue()).WillByDefault(::testing::Return(langue));
            libparlance::EnregistreModuleEnProcessus(module);
        }
    }
};
::testing::Environment *const kDeuxModules = ::testing::AddGlobalTestEnvironment(new DeuxModulesCharges);

QString DossierLangue(eLangue langue)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    // The stage folder comes from the environment. Without the variable the path starts at the
    // root, as "/LingFR". Any language other than French gives the English folder.
    return (stage != nullptr ? QString::fromUtf8(stage) : QString()) +
           (langue == eLangue::Francais ? "/LingFR" : "/LingEN");
}

// Both dictionaries are opened on the first call, whichever language is asked for, and then kept
// until the program ends. Tests that don't use the staged tree never call this and so don't pay
// for opening it. The reference returned stays valid because it names a static.
std::shared_ptr<RechercheDicoLexique> const &Module(eLangue langue)
{
    static auto const fr = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Francais)),
                                                                     eLangue::Francais);
    static auto const en = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Anglais)),
                                                                     eLangue::Anglais);
    return langue == eLangue::Francais ? fr : en;
}

// A queue that runs each block at once on the calling thread. When a call that hands it work
// returns, that work is done, so the test can read the results without waiting. Repeated blocks
// run in order from 0 to n - 1, and n = 0 runs none.
class FileSurPlace : public nbk::FileOperations {
public:
    FileSurPlace() : FileOperations(UniChaine(u"essai traductions")) {}
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            bloc(i);
    }
};

// (lemma, category code of the search) of each word of the page, with its
// translation kinds and domains.
using Page = std::map<std::pair<std::u16string, int>, std::set<std::u16string>>;

// Runs a query the way the result page does, through the controller and over both languages, and
// reduces the words to something that can be compared with a plain scan. The lemma and category
// form the key, and the value is the set of kinds or domains shown.
Page ParLeControleur(std::shared_ptr<CritereRechercheAvancee> const &requete)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    // The const and non-const getters are two separate mock methods. Both need a default action,
    // so that code holding the context either way reaches this manager and its two dictionaries.
    ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    gestionnaire.Ajoute(Module(eLangue::Francais));
    gestionnaire.Ajoute(Module(eLangue::Anglais));
    CtrlRechercheAvancee ctrl(contexte);
    CtrlRechercheAvancee::TableOptionsRecherche options;
    options[rdico::SlmtFormeCanonique] = 0;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    FileSurPlace file;
    // The query as the page builds it: its criteria in a group, each of which
    // gets its filter and fills its values on the words.
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    groupe->AjouteCritere(requete);
    ResultatsRechercheAvancee const r = ctrl.ExecuteRequete(groupe, options, affichage, nullptr, file);
    // A plain expectation followed by a return, since the asserting macros can't be used in a
    // function that returns a value. The caller then sees an empty page and fails its own
    // comparison too.
    EXPECT_NE(r.Privee(), nullptr);
    Page page;
    if (r.Privee() == nullptr)
        return page;
    for (auto const &m : r.Privee()->motsResultats) {
        auto const *mot = dynamic_cast<recherche::MotRechercheLexique const *>(m.get());
        EXPECT_NE(mot, nullptr);
        if (mot == nullptr)
            continue;
        // French and English words with the same lemma and category share one key, and their kinds
        // and domains are joined in one set. The total is therefore checked below against the
        // number of result words and not against the size of the page.
        std::set<std::u16string> &types = page[{std::u16string(mot->Lemme().Prete()), mot->DonneCategGrammaticale(nullptr)}];
        for (auto const &t : mot->TypeTraduction())
            types.insert(std::u16string(t.first.Prete()));
        for (auto const &d : mot->Domaines())
            types.insert(std::u16string(d.first.Prete()));
    }
    EXPECT_EQ(uint64_t(r.NbTotalResultat()), r.Privee()->motsResultats.Taille());
    return page;
}

// The precompiled translations of a staged source, read plainly.
Paires Precompilees(char const *nom)
{
    std::ifstream flux(std::string(QUORVEL_DICOS_TEXTES) + "/" + nom, std::ios::binary);
    // A source that can't be opened is reported here, and the function then goes on to return an
    // empty list.
    EXPECT_TRUE(flux.good()) << nom;
    Paires p;
    std::string ligne;
    while (std::getline(flux, ligne))
        if (ligne.starts_with("P\t")) {
            // Cuts off the "P" and its tab, then reads two numbers; the stream skips the tabs
            // between them. "P\t2\t7\t0" gives (2, 7), and the flags are left unread. Nothing is
            // checked, so that this reading shares no code with the reader under test.
            std::istringstream champs(ligne.substr(2));
            uint32_t de = 0, vers = 0;
            champs >> de >> vers;
            p.emplace_back(de, vers);
        }
    return p;
}

// The page a plain scan of both directions gives for the other language's
// entry: an entry is strict when its own translations hold it.
Page ParcoursTraductions(lexique::Lexique const &lexique, uint32_t autre, char const *propres, char const *inverses)
{
    // For each entry found, whether it is strict. The first list is scanned first and sets true;
    // the second adds with try_emplace, which leaves an entry already there as it is. With the
    // pairs (chat, 7), (7, chat) and (7, rapide) and the other entry 7, chat stays strict and
    // rapide is related.
    std::map<uint32_t, bool> entrees;
    for (auto const &[de, vers] : Precompilees(propres))
        if (vers == autre)
            entrees[de] = true;
    for (auto const &[de, vers] : Precompilees(inverses))
        if (de == autre)
            entrees.try_emplace(vers, false);
    Page page;
    std::vector<lexique::Lexique::Lecture> l;
    for (auto const &[entree, stricte] : entrees) {
        l.clear();
        lexique.FormesEntree(entree, 0, l);
        // An entry without any reading has no lemma to show and is left out. The category is
        // turned into the search's own code, since that is what the result words give.
        if (!l.empty())
            page[{l.front().lemme, int(recherche::CategorieRecherchePourCategorie(l.front().categorie))}] = {
                stricte ? u"stricte" : u"connexe"};
    }
    return page;
}

// Finds an entry through its spelling instead of trying every entry as the small lexicons do,
// because the staged ones are large. A spelling can have readings of several lemmas and
// categories, so both are compared. Gives 0 when none fits.
uint32_t EntreeDe(lexique::Lexique const &lexique, char16_t const *lemme, lexique::Categorie categorie)
{
    std::vector<lexique::Lexique::Lecture> l;
    lexique.Lectures(nbk::ChaineN(lemme), l);
    for (auto const &x : l)
        if (x.lemme == lemme && x.categorie == categorie)
            return x.noEntree;
    return 0;
}

TEST(IndexRechercheTraductionsDonnees, DansLesDeuxSensCommeUnParcours)
{
    lexique::Lexique const &fr = Module(eLangue::Francais)->Lexique();
    lexique::Lexique const &en = Module(eLangue::Anglais)->Lexique();
    uint32_t const chat = EntreeDe(fr, u"chat", lexique::Categorie::Nom);
    uint32_t const cat = EntreeDe(en, u"cat", lexique::Categorie::Nom);
    ASSERT_TRUE(chat != 0 && cat != 0);
    // The English words that French "chat" translates.
    Page const parChat = ParcoursTraductions(en, chat, "traductions_en_fr.txt", "traductions_fr_en.txt");
    // Makes sure the scan itself found the expected word. Without it, two empty pages would
    // compare equal and the test would prove nothing.
    EXPECT_TRUE(parChat.count({u"cat", int(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(kCategorieGrammaticaleNom))}))
        << parChat.size();
    EXPECT_EQ(ParLeControleur(Critere(kCritereTraduction, V(UniChaine(u"chat"), UniChaine(u"nom"), 1, {},
                                                             eLangue::Francais, chat, nbk::ChaineN(u"FR")))),
              parChat);
    // Typed as text, with no dictionary named, "chat" is a spelling of either
    // language: each module gives the words that translate, or are translated
    // by, an entry of the other spelled so (English "chat" is bavarder...).
    // The union of their scans, strict first.
    Page parTexte;
    // Each round takes one lexicon for the words to show and the other for the spelling. The two
    // files change places with the direction: the first named is the one whose pairs start from
    // the lexicon shown.
    for (auto const &[ceLexique, autre, propres, inverses] :
         {std::tuple{&en, &fr, "traductions_en_fr.txt", "traductions_fr_en.txt"},
          std::tuple{&fr, &en, "traductions_fr_en.txt", "traductions_en_fr.txt"}}) {
        std::vector<lexique::Lexique::Lecture> lectures;
        autre->Lectures(nbk::ChaineN(u"chat"), lectures);
        // A set, because several readings of one spelling can belong to the same entry, which
        // should be scanned once.
        std::set<uint32_t> entrees;
        for (auto const &x : lectures)
            entrees.insert(x.noEntree);
        EXPECT_FALSE(entrees.empty());
        for (uint32_t e : entrees)
            for (auto const &[mot, types] : ParcoursTraductions(*ceLexique, e, propres, inverses)) {
                std::set<std::u16string> &t = parTexte[mot];
                // Strict wins whatever the order of the entries. A word first seen as related gets
                // that kind; if a later entry gives it as strict the set becomes strict alone, and
                // another related one after that changes nothing.
                t = t.count(u"stricte") || types.count(u"stricte") ? std::set<std::u16string>{u"stricte"} : types;
            }
    }
    EXPECT_TRUE(parTexte.count({u"bavarder", int(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(
                                                   kCategorieGrammaticaleVerbe))}));
    EXPECT_EQ(ParLeControleur(Critere(kCritereTraduction, V(UniChaine(u"chat")))), parTexte);
    // The French words that translate English "cat".
    Page const parCat = ParcoursTraductions(fr, cat, "traductions_fr_en.txt", "traductions_en_fr.txt");
    EXPECT_TRUE(parCat.count({u"chat", int(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(kCategorieGrammaticaleNom))}))
        << parCat.size();
    EXPECT_EQ(ParLeControleur(Critere(kCritereTraduction, V(UniChaine(u"cat"), UniChaine(u"noun"), 1, {},
                                                             eLangue::Anglais, cat, nbk::ChaineN(u"EN")))),
              parCat);
}

TEST(IndexRechercheDomainesDonnees, CommeUnParcoursDesSens)
{
    // Each domain's lexicographer files (name, part of speech), by a plain
    // scan of both WordNet sources: one file, and three of two parts of speech.
    struct Cas {
        UniChaine const *domaine;
        std::set<std::pair<std::string, std::string>> fichiers;
        // A lower limit for both the senses and the words found, so that a scan that reads the
        // wrong columns, or nothing at all, fails by itself instead of agreeing with an empty
        // page.
        std::size_t auMoins;
    } const kCas[] = {
        {&kDomaineCuisine, {{"food", "1"}}, 1000},
        {&kDomainePsychologie, {{"feeling", "1"}, {"motive", "1"}, {"emotion", "2"}}, 500},
    };
    lexique::Lexique const &en = Module(eLangue::Anglais)->Lexique();
    for (Cas const &cas : kCas) {
        std::u16string const ident(cas.domaine->Texte());
        std::set<uint32_t> sensDuDomaine;
        {
            std::ifstream flux(std::string(QUORVEL_DICOS_TEXTES) + "/sens_en.txt", std::ios::binary);
            ASSERT_TRUE(flux.good());
            std::string ligne;
            while (std::getline(flux, ligne)) {
                std::vector<std::string> c;
                std::istringstream champs(ligne);
                for (std::string champ; std::getline(champs, champ, '\t');)
                    c.push_back(champ);
                // The fourth field is the file name and the ninth the part of speech. They are
                // compared as a pair because WordNet uses some names, such as "body", for both
                // nouns and verbs. Comment lines have too few fields and drop out on the count.
                if (c.size() >= 9 && cas.fichiers.count({c[3], c[8]}))
                    sensDuDomaine.insert(uint32_t(std::stoul(c[0])));
            }
        }
        EXPECT_GT(sensDuDomaine.size(), cas.auMoins);
        Page parcours;
        std::ifstream flux(std::string(QUORVEL_DICOS_TEXTES) + "/mots_sens_en.txt", std::ios::binary);
        std::string ligne;
        std::vector<lexique::Lexique::Lecture> l;
        while (std::getline(flux, ligne)) {
            if (ligne.empty() || ligne[0] == '#')
                continue;
            // The conversion stops at the first character that isn't a digit, here the tab after
            // the entry number, so the rest of the line needn't be cut off.
            uint32_t const entree = uint32_t(std::stoul(ligne));
            bool dedans = false;
            // Goes from colon to colon and reads the sense number after each, stopping at the
            // first one in the domain. In "7\t1:200,2:300" with 300 in the domain, the first colon
            // gives 200, which isn't, and the second gives 300, which is. The ranks before the
            // colons are never read.
            for (std::size_t p = ligne.find(':'); p != std::string::npos && !dedans; p = ligne.find(':', p + 1))
                dedans = sensDuDomaine.count(uint32_t(std::stoul(ligne.substr(p + 1)))) != 0;
            if (!dedans)
                continue;
            l.clear();
            en.FormesEntree(entree, 0, l);
            // An entry is shown once, with the one domain asked for, however many of its senses
            // belong to it. Entries with the same lemma and category fall on the same key, as they
            // do in the page from the controller.
            if (!l.empty())
                parcours[{l.front().lemme, int(recherche::CategorieRecherchePourCategorie(l.front().categorie))}] = {
                    ident};
        }
        EXPECT_GT(parcours.size(), cas.auMoins);
        // Every word found carries the domain, as the page's filter shows it.
        EXPECT_EQ(ParLeControleur(Critere(kCritereDomaine, V(*cas.domaine), kOperateurEst)), parcours)
            << std::string(ident.begin(), ident.end());
    }
}

} // namespace
