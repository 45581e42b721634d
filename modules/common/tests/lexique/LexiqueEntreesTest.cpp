// The entries section of the lexicon: entry numbers of readings, entries by
// number with their verb properties, the forms of an entry, older files without
// the section, and damaged or cut sections. Also the verb tags the properties
// come from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/NumerosMots.h"
#include "modules/common/lexique/ProprietesVerbe.h"
#include "modules/common/tests/lexique/OctetsLexique.h"

using lexique::Categorie;
using lexique::Lexique;
using nbk::ChaineN;
using octetslexique::Octets;
namespace proprietes = lexique::proprietes;

namespace {

// Takes the bytes by reference because the buffer is made over them. Callers declare the bytes
// before the buffer and the lexicon, so that they are destroyed last.
nbk::TamponMemoire FluxEntrees(Octets &o)
{
    return nbk::TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

ChaineN NE(char16_t const *s) { return ChaineN(std::u16string_view(s)); }

// FormesEntreeVues gives FormesEntree's readings, in its order, as views.
void ExpectVuesCommeLectures(Lexique const &lex, uint32_t no)
{
    std::vector<Lexique::Lecture> l;
    lex.FormesEntree(no, 0, l);
    // Both outputs start with something in them. FormesEntreeVues must replace it, not add to it,
    // or the sizes compared below would differ by one.
    std::vector<Lexique::LectureVue> vues(1);
    std::u16string textes = u"avant";
    lex.FormesEntreeVues(no, 0, vues, textes);
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(vues.size(), l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vues[i].forme, l[i].forme);
        EXPECT_EQ(vues[i].noForme, l[i].noForme);
        EXPECT_EQ(vues[i].categorie, l[i].categorie);
        EXPECT_EQ(vues[i].traits, l[i].traits);
        EXPECT_EQ(vues[i].region, l[i].region);
        EXPECT_EQ(vues[i].classeFrequence, l[i].classeFrequence);
        EXPECT_EQ(vues[i].noEntree, l[i].noEntree);
    }
}

// Runs the reading calls on a possibly damaged file and tells whether it passed them all. True
// means that nothing was refused, including by Verifie; false means that TableNonValide came from
// the constructor, a read or the check. Other exceptions go through to the test.
bool EntreesResistent(Octets o)
{
    nbk::TamponMemoire flux = FluxEntrees(o);
    try {
        Lexique lex(&flux);
        std::vector<Lexique::Lecture> l;
        lex.Lectures(NE(u"b"), l);
        std::vector<uint32_t> nos;
        // The sound file has entries 1 and 2, so 0 and 3 try the numbers just outside.
        for (uint32_t no = 0; no < 4; ++no) {
            (void)lex.EntreePourNo(no);
            lex.FormesEntree(no, 0, l);
            std::vector<Lexique::LectureVue> vues;
            std::u16string textes;
            lex.FormesEntreeVues(no, 0, vues, textes);
            lex.NosFormesEntree(no, nos);
            // The form numbers come from the possibly damaged file and are handed straight back to
            // it, so a wrong number is followed one step further.
            for (uint32_t f : nos)
                (void)lex.LectureDeFormeEntree(no, f);
        }
        // After the reads, so that they work on the damaged bytes first; Verifie at the start
        // would refuse many files before a read was tried.
        lex.Verifie();
        return true;
    } catch (nbk::exceptions::TableNonValide const &) {
        return false;
    }
}

} // namespace

TEST(LexiqueEntrees, NumerosDesLecturesEtEntreesParNumero)
{
    Octets o = octetslexique::LexiqueMinusculeAvecEntrees();
    nbk::TamponMemoire flux = FluxEntrees(o);
    Lexique lex(&flux);
    ASSERT_TRUE(lex.AEntrees());
    EXPECT_EQ(lex.NbEntrees(), 2u);
    std::vector<Lexique::Lecture> l;
    lex.Lectures(NE(u"b"), l);
    ASSERT_EQ(l.size(), 2u);
    // One lemma, two categories: two entries, one word number each.
    EXPECT_EQ(l[0].categorie, Categorie::Nom);
    // The word number follows the entry, so the noun and the verb of the same lemma get 1 and 2.
    EXPECT_EQ(lexique::NoMotDeLecture(l[0]), 1);
    EXPECT_EQ(l[1].categorie, Categorie::Verbe);
    EXPECT_EQ(lexique::NoMotDeLecture(l[1]), 2);

    auto const verbe = lex.EntreePourNo(2);
    ASSERT_TRUE(verbe);
    EXPECT_EQ(verbe->lemme, u"a");
    EXPECT_EQ(verbe->categorie, Categorie::Verbe);
    EXPECT_EQ(verbe->proprietes, octetslexique::kProprietesVerbeA);
    EXPECT_EQ(lexique::GroupeVerbe(verbe->proprietes), 1);
    // The noun's entry exists but carries no verb properties.
    EXPECT_EQ(lex.EntreePourNo(1)->proprietes, 0);
    // Numbers start at 1 and end at NbEntrees(); 0 and 3 give no entry instead of throwing.
    EXPECT_FALSE(lex.EntreePourNo(0));
    EXPECT_FALSE(lex.EntreePourNo(3));
    // The lemma has a noun and a verb entry but no adverb, and 0 is the answer for "no such
    // entry".
    EXPECT_EQ(lex.NoEntree(0, Categorie::Adverbe), 0u);

    // The verb's forms, the lemma's own first; the noun's.
    l.clear();
    lex.FormesEntree(2, 0, l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].forme, u"a");
    EXPECT_EQ(l[1].forme, u"b");
    EXPECT_EQ(l[1].noEntree, 2u);
    l.clear();
    lex.FormesEntree(1, 0, l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].categorie, Categorie::Nom);
    l.clear();
    // An unknown entry number adds nothing to the list and is not an error.
    lex.FormesEntree(7, 0, l);
    EXPECT_TRUE(l.empty());
    // Covers both entries and the number on either side of them, where the two ways of asking must
    // both give nothing.
    for (uint32_t no = 0; no <= 3; ++no)
        ExpectVuesCommeLectures(lex, no);
    EXPECT_NO_THROW(lex.Verifie());
}

// Without the section, numbers fall back to one per lemma. The noun and verb readings of "b" then
// share number 1, where the file with entries gives them 1 and 2.
TEST(LexiqueEntrees, FichierSansEntreesGardeLesNumerosDeLemmes)
{
    Octets o = octetslexique::LexiqueMinuscule();
    nbk::TamponMemoire flux = FluxEntrees(o);
    Lexique lex(&flux);
    EXPECT_FALSE(lex.AEntrees());
    std::vector<Lexique::Lecture> l;
    lex.Lectures(NE(u"b"), l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(lexique::NoMotDeLecture(l[0]), 1);
    EXPECT_EQ(lexique::NoMotDeLecture(l[1]), 1);
    ASSERT_TRUE(lex.EntreePourNo(1));
    EXPECT_EQ(lex.EntreePourNo(1)->lemme, u"a");
    l.clear();
    lex.FormesEntree(1, 0, l);
    // The lemma's readings of both categories together: the 2 of the verb and the 1 of the noun
    // that the other file keeps in separate entries.
    EXPECT_EQ(l.size(), 3u);
    ExpectVuesCommeLectures(lex, 1);
}

TEST(LexiqueEntrees, ChaqueCoupureEstRefusee)
{
    Octets const entier = octetslexique::LexiqueMinusculeAvecEntrees();
    // Stops one byte short of the whole file; opening must already refuse each shorter one.
    for (std::size_t n = 0; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        Octets o(entier.begin(), entier.begin() + static_cast<std::ptrdiff_t>(n));
        nbk::TamponMemoire flux = FluxEntrees(o);
        EXPECT_THROW(Lexique{&flux}, nbk::exceptions::TableNonValide);
    }
}

TEST(LexiqueEntrees, OctetsRetournesNeLisentJamaisHorsDuFichier)
{
    Octets const entier = octetslexique::LexiqueMinusculeAvecEntrees();
    for (std::size_t i = 0; i < entier.size(); ++i)
        for (unsigned char masque : {0x01, 0x04, 0x10, 0x80, 0xFF}) {
            Octets o = entier;
            o[i] ^= masque;
            SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(masque));
            // The result is dropped on purpose: a changed byte may be refused or may still read.
            // What counts is that the reads end in one of these two ways.
            EXPECT_NO_FATAL_FAILURE(EntreesResistent(o));
        }
}

// The forms of an entry are added to the caller's list only when every record
// read for them is sound: a damaged one throws and leaves the list as it was
// (and the lists of FormesEntreeVues empty, never views of half-read texts).
TEST(LexiqueEntrees, UneFormeAbimeeLaisseLaListeDeLAppelant)
{
    Octets const entier = octetslexique::LexiqueMinusculeAvecEntrees();
    // Counts the throws, so that the end of the test can show that the branch for damaged forms
    // was really taken.
    int lancees = 0;
    for (std::size_t i = 0; i < entier.size(); ++i)
        for (unsigned char masque : {0x01, 0x04, 0x10, 0x80, 0xFF}) {
            Octets o = entier;
            o[i] ^= masque;
            nbk::TamponMemoire flux = FluxEntrees(o);
            // An optional lets the construction sit inside the try while the lexicon stays usable
            // after it. Files refused at opening are skipped, since they cannot show what happens
            // to the caller's list.
            std::optional<Lexique> lex;
            try {
                lex.emplace(&flux);
            } catch (nbk::exceptions::TableNonValide const &) {
                continue;
            }
            for (uint32_t no = 1; no <= 4; ++no) {
                // The list starts with one marked reading. After a throw it must still hold that
                // one and nothing else, so forms read before the damaged record may not be left
                // behind.
                std::vector<Lexique::Lecture> l(1);
                l[0].forme = u"témoin";
                SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(masque));
                bool lancee = false;
                try {
                    lex->FormesEntree(no, 0, l);
                } catch (nbk::exceptions::TableNonValide const &) {
                    lancee = true;
                    ++lancees;
                    ASSERT_EQ(l.size(), 1u);
                    EXPECT_EQ(l[0].forme, u"témoin");
                }
                std::vector<Lexique::LectureVue> vues(1);
                std::u16string textes = u"témoin";
                // Both functions must judge the same file and entry alike: if one throws, so must
                // the other, and if not, their answers must match.
                if (lancee) {
                    EXPECT_THROW(lex->FormesEntreeVues(no, 0, vues, textes), nbk::exceptions::TableNonValide);
                    // Here the rule is the opposite of the one for FormesEntree: the outputs are
                    // emptied, not kept.
                    EXPECT_TRUE(vues.empty());
                    EXPECT_TRUE(textes.empty());
                } else
                    ExpectVuesCommeLectures(*lex, no);
            }
        }
    // Without a throw the checks above would pass without having tested a damaged form.
    EXPECT_GT(lancees, 0);
}

// One damage: the byte at position, counted from the start of the file, is replaced by valeur; the
// other bytes stay as they were.
struct DegatEntrees {
    char const *nom;
    std::size_t position;
    unsigned char valeur;
};

class LexiqueEntreesDegats : public ::testing::TestWithParam<DegatEntrees> {};

// The damage may be caught at opening, by a read or by Verifie; the test asks only that one of
// them refuses the file.
TEST_P(LexiqueEntreesDegats, TableNonValide)
{
    Octets o = octetslexique::LexiqueMinusculeAvecEntrees();
    o[GetParam().position] = GetParam().valeur;
    EXPECT_FALSE(EntreesResistent(o));
}

// Byte 48 belongs to the section's offset in the header and byte 56 to its size. An entry takes 8
// bytes: lemma in 0 to 3, category in 4, a reserved byte in 5, properties in 6 and 7. So + 12 is
// the category of the second entry (8 + 4) and + 15 its last property byte (8 + 7). A size of 12
// fails because it is not a multiple of 8.
const DegatEntrees kDegatsEntrees[] = {
    {"SectionHorsDuFichier", 48, 250},
    {"SectionDansLEntete", 48, 40},
    {"TailleQuiNEstPasUnMultiple", 56, 12},
    {"SectionQuiChevaucheLesLemmes", 48, 150},
    {"LemmeHorsDuLexique", octetslexique::kPosEntrees, 1},
    {"CategorieInconnue", octetslexique::kPosEntrees + 12, 14},
    {"OctetReserveNonNul", octetslexique::kPosEntrees + 5, 1},
    {"ProprietesInconnues", octetslexique::kPosEntrees + 15, 0x80},
    {"EntreesDansLeDesordre", octetslexique::kPosEntrees + 4, 5},
    {"LectureSansEntree", octetslexique::kPosEntrees + 12, 4},
};
// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lexique, LexiqueEntreesDegats, ::testing::ValuesIn(kDegatsEntrees),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(LexiqueEntrees, EntreeSansLectureEstVueParLaVerification)
{
    // A third entry (lemma 0, adverb) that no reading names.
    Octets o = octetslexique::LexiqueMinusculeAvecEntrees();
    // Two entries of 8 bytes make 16; the size becomes 24 to take in a third, whose bytes are
    // added at the end of the file, where the section ends.
    octetslexique::MetsLE(o, 56, 24, 8);
    Octets const en_trop = {0, 0, 0, 0, 5, 0, 0, 0};
    o.insert(o.end(), en_trop.begin(), en_trop.end());
    nbk::TamponMemoire flux = FluxEntrees(o);
    // Opening accepts this file, since the entry is well formed and in order. Only the full check,
    // which compares entries with readings, finds that no reading uses it.
    Lexique lex(&flux);
    EXPECT_THROW(lex.Verifie(), nbk::exceptions::TableNonValide);
}

TEST(LexiqueEntrees, LEcrivainNumeroteLesEntreesEtPorteLesProprietes)
{
    lexique::EcrivainLexique ecrivain("fr");
    using E = lexique::EntreeLexique;
    namespace t = lexique::traits;
    ecrivain.Ajoute(E{u"être", u"être", Categorie::Nom, t::kMasculin | t::kSingulier});
    ecrivain.Ajoute(E{u"êtres", u"être", Categorie::Nom, t::kMasculin | t::kPluriel});
    ecrivain.Ajoute(E{u"être", u"être", Categorie::Auxiliaire, t::kInfinitif});
    ecrivain.Ajoute(E{u"suis", u"être", Categorie::Auxiliaire, t::kIndicatifPresent});
    ecrivain.Ajoute(E{u"aimer", u"aimer", Categorie::Verbe, t::kInfinitif});
    // The properties are given by lemma text alone. They must reach the auxiliary "être" and not
    // the noun with the same lemma.
    ecrivain.AjouteProprietesVerbe(u"être", *lexique::ProprietesDeEtiquetteVerbe("v0ei_____a"));
    ecrivain.AjouteProprietesVerbe(u"aimer", *lexique::ProprietesDeEtiquetteVerbe("po:v1__t_q__a"));
    // Bit 0x8000 is not one of the known properties, and the writer refuses it at once instead of
    // storing it.
    EXPECT_THROW(ecrivain.AjouteProprietesVerbe(u"aimer", 0x8000), nbk::exceptions::Exception);
    nbk::TamponMemoire octets = ecrivain.Construis();
    // Three entries from two lemmas: "être" as noun, "être" as auxiliary, "aimer" as verb.
    EXPECT_EQ(ecrivain.NbEntrees(), 3u);
    EXPECT_EQ(ecrivain.NbVerbesAvecProprietes(), 2u);
    Lexique lex(&octets);
    lex.Verifie();
    std::vector<Lexique::Lecture> l;
    lex.Lectures(NE(u"être"), l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[0].noEntree, l[1].noEntree);
    // The order of the two readings is not assumed; the category decides which forms and
    // properties to expect.
    for (auto const &lecture : l) {
        std::vector<Lexique::Lecture> formes;
        lex.FormesEntree(lecture.noEntree, 0, formes);
        ASSERT_EQ(formes.size(), 2u);
        // The lemma's own form comes first although "suis" sorts before "être" by code unit.
        EXPECT_EQ(formes[0].forme, u"être");
        EXPECT_EQ(formes[1].forme, lecture.categorie == Categorie::Nom ? u"êtres" : u"suis");
        auto const e = lex.EntreePourNo(lecture.noEntree);
        ASSERT_TRUE(e);
        // The noun carries no verb properties, the auxiliary those of the tag.
        EXPECT_EQ(e->proprietes != 0, lecture.categorie == Categorie::Auxiliaire);
    }
    l.clear();
    lex.Lectures(NE(u"aimer"), l);
    ASSERT_EQ(l.size(), 1u);
    uint16_t const p = lex.EntreePourNo(l[0].noEntree)->proprietes;
    EXPECT_EQ(lexique::GroupeVerbe(p), 1);
    EXPECT_TRUE(p & proprietes::kTransitifDirect);
    EXPECT_TRUE(p & proprietes::kPronominalPossible);
    EXPECT_TRUE(p & proprietes::kAvecAvoir);
    EXPECT_FALSE(p & proprietes::kAvecEtre);
}

namespace {

// The distinct forms of an entry with their first readings, as FormesEntree
// gives them: what the phonetic data numbers.
std::vector<Lexique::Lecture> FormesDistinctes(Lexique const &lex, uint32_t no)
{
    std::vector<Lexique::Lecture> toutes, distinctes;
    lex.FormesEntree(no, 0, toutes);
    // Keeps the first reading of each form and the order in which the forms first appear. Each
    // form is compared with those kept so far, which is fine for the few forms of a test entry.
    for (Lexique::Lecture const &l : toutes)
        if (std::none_of(distinctes.begin(), distinctes.end(), [&](auto const &d) { return d.forme == l.forme; }))
            distinctes.push_back(l);
    return distinctes;
}

void AttendsLesMemesFormes(Lexique const &lex)
{
    // Goes from 0 to one past the last entry, so the two empty ends are compared as well.
    for (uint32_t no = 0; no <= lex.NbEntrees() + 1; ++no) {
        SCOPED_TRACE(no);
        std::vector<Lexique::Lecture> const attendues = FormesDistinctes(lex, no);
        std::vector<uint32_t> nos;
        lex.NosFormesEntree(no, nos);
        ASSERT_EQ(nos.size(), attendues.size());
        for (std::size_t i = 0; i < nos.size(); ++i) {
            std::optional<Lexique::Lecture> const l = lex.LectureDeFormeEntree(no, nos[i]);
            // A number given by NosFormesEntree for an entry must have a reading in that same
            // entry.
            ASSERT_TRUE(l);
            Lexique::Lecture const &a = attendues[i];
            EXPECT_EQ(l->forme, a.forme);
            EXPECT_EQ(l->noForme, a.noForme);
            EXPECT_EQ(l->lemme, a.lemme);
            EXPECT_EQ(l->noLemme, a.noLemme);
            EXPECT_EQ(l->categorie, a.categorie);
            EXPECT_EQ(l->traits, a.traits);
            EXPECT_EQ(l->region, a.region);
            EXPECT_EQ(l->classeFrequence, a.classeFrequence);
            EXPECT_EQ(l->noEntree, a.noEntree);
        }
    }
}

} // namespace

// The forms by number give the same forms, in the same order and with the same
// first readings, as the forms with their texts: the lemma's own form first
// even when others sort before it, a form of two readings once, another
// entry's forms of the same lemma left out.
TEST(LexiqueEntrees, LesNumerosDesFormesSuiventLesFormesDeLEntree)
{
    lexique::EcrivainLexique ecrivain("fr");
    using E = lexique::EntreeLexique;
    namespace t = lexique::traits;
    // "a" and "ai" sort before "avoir", so the lemma's form comes first only if it is put there.
    // "eu" has two readings and must be numbered once. "avoir" and "ai" are also nouns, in entries
    // of their own, and the region on "ais" gives that field a value other than the default.
    ecrivain.Ajoute(E{u"avoir", u"avoir", Categorie::Verbe, t::kInfinitif});
    ecrivain.Ajoute(E{u"a", u"avoir", Categorie::Verbe, t::kIndicatifPresent | t::kSingulier});
    ecrivain.Ajoute(E{u"ai", u"avoir", Categorie::Verbe, t::kIndicatifPresent | t::kSingulier});
    ecrivain.Ajoute(E{u"eu", u"avoir", Categorie::Verbe, t::kParticipePasse | t::kMasculin});
    ecrivain.Ajoute(E{u"eu", u"avoir", Categorie::Verbe, t::kParticipePasse | t::kSingulier});
    ecrivain.Ajoute(E{u"avoir", u"avoir", Categorie::Nom, t::kMasculin | t::kSingulier});
    ecrivain.Ajoute(E{u"avoirs", u"avoir", Categorie::Nom, t::kMasculin | t::kPluriel});
    ecrivain.Ajoute(E{u"ai", u"ai", Categorie::Nom, t::kMasculin | t::kSingulier});
    ecrivain.Ajoute(E{u"ais", u"ai", Categorie::Nom, t::kMasculin | t::kPluriel, lexique::Region::GB});
    nbk::TamponMemoire octets = ecrivain.Construis();
    Lexique lex(&octets);
    lex.Verifie();
    AttendsLesMemesFormes(lex);
    std::vector<Lexique::Lecture> l;
    lex.Lectures(NE(u"eu"), l);
    ASSERT_EQ(l.size(), 2u);
    std::vector<uint32_t> nos;
    lex.NosFormesEntree(l[0].noEntree, nos);
    // avoir, a, ai and eu: five readings but four forms, and the noun's "avoirs" is not among
    // them.
    ASSERT_EQ(nos.size(), 4u);
    EXPECT_EQ(lex.LectureDeFormeEntree(l[0].noEntree, nos[0])->forme, u"avoir");
    EXPECT_EQ(lex.LectureDeFormeEntree(l[0].noEntree, nos[3])->forme, u"eu");
    // A form of another entry has no reading of this one.
    std::vector<Lexique::Lecture> ais;
    lex.Lectures(NE(u"ais"), ais);
    ASSERT_EQ(ais.size(), 1u);
    EXPECT_FALSE(lex.LectureDeFormeEntree(l[0].noEntree, ais[0].noForme));

    // A file without entries: a lemma's categories share its number.
    Octets o = octetslexique::LexiqueMinuscule();
    nbk::TamponMemoire flux = FluxEntrees(o);
    Lexique ancien(&flux);
    // The loop there goes up to NbEntrees() + 1, so it reaches number 1, the file's one lemma,
    // whatever the count is without a section.
    AttendsLesMemesFormes(ancien);
}

// The expected properties leave out the group bits, which are checked separately through groupe.
struct CasEtiquette {
    char const *etiquette;
    int groupe; // -1: not a tag
    uint16_t attendues;
};

TEST(ProprietesVerbe, Etiquettes)
{
    using namespace proprietes;
    // Letters count by position. In v1_it_q__a, after the group come i (intransitive), t (direct)
    // and q (pronominal possible), and the last place holds a (avoir). An e in the seventh place
    // also means pronominal possible, while in the ninth it means être. Other letters, such as the
    // x and z here, add nothing. Group 4 and a tag one character short are refused, not read in
    // part.
    CasEtiquette const cas[] = {
        {"po:v1_it_q__a", 1, kIntransitif | kTransitifDirect | kPronominalPossible | kAvecAvoir},
        {"v1____p_e_", 1, kPronominal | kAvecEtre},
        {"v3_i_n__e_", 3, kIntransitif | kTransitifIndirect | kAvecEtre},
        {"v3_it__m_a", 3, kIntransitif | kTransitifDirect | kImpersonnel | kAvecAvoir},
        {"v1_i__e_e_", 1, kIntransitif | kPronominalPossible | kAvecEtre},
        {"v2__t_q_zz", 2, kTransitifDirect | kPronominalPossible},
        {"v3_ixxx_ea", 3, kIntransitif | kAvecEtre | kAvecAvoir},
        {"v0ei_____a", 0, kIntransitif | kAvecAvoir},
        {"v4_it_q__a", -1, 0},
        {"v1_it_q__", -1, 0},
        {"nom", -1, 0},
        {"", -1, 0},
    };
    for (CasEtiquette const &c : cas) {
        SCOPED_TRACE(c.etiquette);
        auto const p = lexique::ProprietesDeEtiquetteVerbe(c.etiquette);
        if (c.groupe < 0) {
            EXPECT_FALSE(p);
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_EQ(lexique::GroupeVerbe(*p), c.groupe);
        // The group is masked out so that what remains can be compared exactly; an extra property
        // would fail too.
        EXPECT_EQ(*p & ~kMasqueGroupe, c.attendues);
    }
}

namespace {

// Binary mode keeps the newlines and the ill-formed bytes as given. The stream is a temporary,
// closed at the end of its statement, so the file is complete when its path is returned.
std::string EcritDicEssai(char const *nom, std::string const &texte)
{
    std::string const chemin = ::testing::TempDir() + nom;
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
}

} // namespace

TEST(ProprietesVerbe, LectureDUnDictionnaireHunspell)
{
    std::string const bon = EcritDicEssai("verbes_bons.dic", "4\nabaisser/a0p+() po:v1_it_q__a\n"
                                                             "maison/S.() po:nom is:fem\n"
                                                             "être/zE() po:v0ei_____a\nêtre/S.() po:nom is:mas\n"
                                                             "être/zE() po:v0e_____e_\n");
    auto const verbes = lexique::LisProprietesVerbes(bon);
    // Five word lines give two verbs: the nouns are passed over, including the noun "être" between
    // the two verb lines of the same lemma.
    ASSERT_EQ(verbes.size(), 2u);
    EXPECT_TRUE(verbes.at(u"abaisser") & proprietes::kTransitifDirect);
    // Two tags of one lemma are combined.
    EXPECT_TRUE(verbes.at(u"être") & proprietes::kAvecAvoir);
    // avoir comes from the first tag and être from the second, so a later line adds to the earlier
    // one and does not replace it.
    EXPECT_TRUE(verbes.at(u"être") & proprietes::kAvecEtre);

    struct Mauvais {
        char const *nom;
        std::string texte;
        std::string message;
    };
    Mauvais const mauvais[] = {
        {"verbes_etiquette.dic", "2\nabaisser/a0p+() po:v1_it_q__a\nfaire/x po:v9_____\n", ":3: not a verb tag"},
        {"verbes_encodage.dic", "1\nab\xC3\x28ser/a po:v1_it_q__a\n", ":2: ill-formed UTF-8"},
        {"verbes_sans_lemme.dic", "1\n/a po:v1_it_q__a\n", ":2: a verb tag without its lemma"},
    };
    for (Mauvais const &m : mauvais) {
        SCOPED_TRACE(m.nom);
        std::string const chemin = EcritDicEssai(m.nom, m.texte);
        try {
            lexique::LisProprietesVerbes(chemin);
            // Reached only when nothing was thrown, so a dictionary accepted by mistake does not
            // pass silently.
            ADD_FAILURE() << "accepted";
        } catch (std::runtime_error const &e) {
            // The message must name the file and the line as well as the reason, so that a user
            // can find the place in a long dictionary.
            EXPECT_NE(std::string(e.what()).find(chemin + m.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(lexique::LisProprietesVerbes(::testing::TempDir() + "absent.dic"), std::runtime_error);
}
