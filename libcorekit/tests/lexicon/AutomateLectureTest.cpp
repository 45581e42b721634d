/*
 * Opens compiled word automata, turns numbers into words, and checks that damaged data is refused.
 * The bytes come from a hand-made sample or are laid out by Construis from a graph of nodes; Flux
 * puts them in a memory buffer on which the automaton is opened, and which must outlive it. A
 * word's number is the sum of the counts met along its path, so a wrong count is as harmful as a
 * wrong address. Opening therefore checks the whole graph and throws TableNonValide. The last
 * tests make sure that searches stay bounded even on a sound graph with a huge number of words.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "AutomateOctets.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using namespace testautomate;

namespace {

// In sorted order, so that the index of a word here is also its number in the automaton.
std::vector<std::u16string> const kMotsEnL = {u"la", u"las", u"le", u"les", u"lu"};

std::u16string FormeDe(AutomateAcycliqueMin const &a, uint32_t no)
{
    AutomateAcycliqueMin::_Forme f;
    EXPECT_TRUE(a.FormePourNo(no, f)) << no;
    EXPECT_EQ(f.no, no);
    return Texte(f.forme);
}

// The word list as a graph of nodes, for the layout variants.
std::vector<Noeud> GrapheMotsEnL()
{
    // 0 root, 1 after 'l', 2 after "la"/"le", 3 end.
    std::vector<Noeud> n(4);
    // Each transition holds a character, a count and a target. The count is the number of words of
    // this node that come before that branch.
    n[0].transitions = {{u'l', 0, 1}};
    // Two words start with "la", so 'e' begins at 2; two more start with "le", so 'u' begins at 4.
    // Counts are stored from largest to smallest. "les" is numbered 0 + 2 + 1 = 3.
    n[1].transitions = {{u'u', 4, 3}, {u'e', 2, 2}, {u'a', 0, 2}};
    n[1].parents = {{u'l', 0, 0}};
    n[2].final = true;
    // The word that ends at this node comes first, so the 's' branch starts at 1.
    n[2].transitions = {{u's', 1, 3}};
    // Parent links are the same transitions read backwards, with the same character and count.
    // This node is shared by "la" and "le", so it has two.
    n[2].parents = {{u'e', 2, 1}, {u'a', 0, 1}};
    n[3].final = true;
    n[3].parents = {{u'u', 4, 1}, {u's', 1, 2}};
    return n;
}

} // namespace

TEST(AutomateLecture, NumerosEtFormesDuFichierFaitALaMain)
{
    Octets o = MotsEnL();
    nbk::TamponMemoire flux = Flux(o);
    AutomateAcycliqueMin a(&flux, 0);
    EXPECT_EQ(a.NombreDeFormes(), 5u);
    EXPECT_EQ(a.DonneTailleTotal(), o.size());
    EXPECT_EQ(a.DonneVersion(), 2000u);
    EXPECT_EQ(a.DonneLargeurAdresse(), 3);
    for (uint32_t i = 0; i < kMotsEnL.size(); ++i)
        EXPECT_EQ(FormeDe(a, i), kMotsEnL[i]);

    // A number that names no word is a failure and leaves the result alone.
    AutomateAcycliqueMin::_Forme f;
    f.forme = ChaineN(u"garde");
    f.no = 77;
    EXPECT_FALSE(a.FormePourNo(5, f));
    EXPECT_FALSE(a.FormePourNo(0xFFFFFFFFu, f));
    EXPECT_EQ(Texte(f.forme), u"garde");
    EXPECT_EQ(f.no, 77u);
}

TEST(AutomateLecture, VariantesDeLargeurEtLiensParents)
{
    for (int largeur : {3, 4}) {
        for (bool parents : {false, true}) {
            Octets o = Construis(GrapheMotsEnL(), largeur, parents);
            nbk::TamponMemoire flux = Flux(o);
            AutomateAcycliqueMin a(&flux, 0);
            // The trace reads as width then parent flag: 31 means three-byte addresses with parent
            // links.
            SCOPED_TRACE(largeur * 10 + parents);
            EXPECT_EQ(a.DonneLargeurAdresse(), largeur);
            // Four-byte addresses need the newer version, 2100, whose header records the width.
            EXPECT_EQ(a.DonneVersion(), largeur == 4 ? 2100u : 2000u);
            EXPECT_EQ(a.DonneTailleTotal(), o.size());
            EXPECT_EQ(a.NombreDeFormes(), 5u);
            for (uint32_t i = 0; i < kMotsEnL.size(); ++i)
                EXPECT_EQ(FormeDe(a, i), kMotsEnL[i]);
        }
    }
}

TEST(AutomateLecture, VersionsEtTaillesDEntete)
{
    // Node data of one final root without transitions: one word, the empty one.
    struct Cas {
        std::vector<unsigned char> entete; // version and what follows the size
        uint64_t h;
    };
    // Version 1 has a 12-byte header whatever its other digits; 2000 has 16 bytes; 2100 adds one
    // byte for the address width, here 3.
    std::vector<Cas> cas = {
        {{1, 0, 0, 0}, 12},
        {{1, 9, 9, 9}, 12},
        {{2, 0, 0, 0, 0, 0, 0, 0}, 16},
        {{2, 1, 0, 0, 0, 0, 0, 0, 3}, 17},
    };
    for (Cas const &c : cas) {
        Octets o(c.entete.begin(), c.entete.begin() + 4);
        // The root address, 0, then the size of the node data, 2 bytes. The rest of the header
        // follows them.
        Ecris(o, 0, 4);
        Ecris(o, 2, 4);
        o.insert(o.end(), c.entete.begin() + 4, c.entete.end());
        o.push_back(1);
        o.push_back(0);
        ASSERT_EQ(o.size(), c.h + 2);
        nbk::TamponMemoire flux = Flux(o);
        AutomateAcycliqueMin a(&flux, 0);
        EXPECT_EQ(a.DonneTailleTotal(), c.h + 2);
        EXPECT_EQ(AutomateAcycliqueMin::DonneTailleTotal(flux, 0), c.h + 2);
        EXPECT_EQ(a.NombreDeFormes(), 1u);
        EXPECT_EQ(FormeDe(a, 0), u"");
    }
}

TEST(AutomateLecture, VersionTropRecenteRefusee)
{
    // 2101, and the ASCII digits "2100" read as byte values (55,428).
    for (Octets version : {Octets{2, 1, 0, 1}, Octets{'2', '1', '0', '0'}}) {
        // Everything after the version is well formed, so the version is the only possible reason
        // for refusal.
        Octets o = version;
        Ecris(o, 0, 4);
        Ecris(o, 2, 4);
        Ecris(o, 0, 4);
        o.push_back(3);
        o.push_back(1);
        o.push_back(0);
        nbk::TamponMemoire flux = Flux(o);
        // A plain check for the base exception would not be enough: TableNonValide is caught first
        // to show that a recent file isn't reported as a damaged one.
        try {
            AutomateAcycliqueMin a(&flux, 0);
            FAIL() << "version acceptée";
        } catch (nbk::exceptions::TableNonValide const &) {
            FAIL() << "mauvaise exception";
        } catch (nbk::exceptions::Exception const &e) {
            EXPECT_EQ(e.Message(), UniChaine("Version trop récente", UniChaine::kCodageUTF8));
            EXPECT_EQ(e.Explication(),
                      UniChaine("La version de l’automate est trop récente pour être lue.", UniChaine::kCodageUTF8));
        }
        EXPECT_THROW(AutomateAcycliqueMin::DonneTailleTotal(flux, 0), nbk::exceptions::Exception);
    }
}

TEST(AutomateLecture, AutomateVide)
{
    // A root address with all its bits set means there is no root. The four bytes of node data
    // still count in the total, 16 + 4 = 20, but no number names a word.
    Octets o = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    nbk::TamponMemoire flux = Flux(o);
    AutomateAcycliqueMin a(&flux, 0);
    EXPECT_TRUE(a.EstVide());
    EXPECT_EQ(a.NombreDeFormes(), 0u);
    EXPECT_EQ(a.DonneTailleTotal(), 20u);
    AutomateAcycliqueMin::_Forme f;
    EXPECT_FALSE(a.FormePourNo(0, f));
    std::vector<AutomateAcycliqueMin::_Forme> formes;
    a.FormePourNos({0}, formes);
    EXPECT_TRUE(formes.empty());
}

TEST(AutomateLecture, PlusieursNumeros)
{
    Octets o = MotsEnL();
    nbk::TamponMemoire flux = Flux(o);
    AutomateAcycliqueMin a(&flux, 0);
    struct Cas {
        std::vector<uint32_t> nos;
        std::vector<std::u16string> attendu;
    };
    // Numbers are expected from largest to smallest, repeats allowed. The walk stops at the first
    // one that rises or names no word: {1, 4} gives only "las", and {7, 1} gives nothing at all.
    std::vector<Cas> cas = {
        {{4, 4, 1}, {u"lu", u"lu", u"las"}},
        {{1, 4}, {u"las"}},
        {{3, 2, 1, 0}, {u"les", u"le", u"las", u"la"}},
        {{7, 1}, {}},
        {{2, 9, 1}, {u"le"}},
        {{}, {}},
    };
    for (Cas const &c : cas) {
        std::vector<AutomateAcycliqueMin::_Forme> formes;
        formes.emplace_back(); // appended to, never cleared
        a.FormePourNos(c.nos, formes);
        ASSERT_EQ(formes.size(), c.attendu.size() + 1);
        for (std::size_t i = 0; i < c.attendu.size(); ++i)
            EXPECT_EQ(Texte(formes[i + 1].forme), c.attendu[i]);
    }
}

TEST(AutomateLecture, AutomateIncluDansUnFichierPlusGrand)
{
    // Three foreign bytes before and two after: addresses must be counted from the given start,
    // and the size taken from the header instead of the end of the stream.
    Octets o = {0xAA, 0xBB, 0xCC};
    Octets m = MotsEnL();
    o.insert(o.end(), m.begin(), m.end());
    o.insert(o.end(), {0xDE, 0xAD});
    nbk::TamponMemoire flux = Flux(o);
    EXPECT_EQ(AutomateAcycliqueMin::DonneTailleTotal(flux, 3), m.size());
    // Finding the size reads just the first 12 bytes of the header and leaves the stream right
    // after them.
    EXPECT_EQ(flux.DonnePosition(), 3u + 12u);
    AutomateAcycliqueMin a(&flux, 3);
    EXPECT_EQ(a.NombreDeFormes(), 5u);
    EXPECT_EQ(FormeDe(a, 3), u"les");
}

TEST(AutomateLecture, OuvertureParCheminEtDeplacement)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString chemin = QDir(dossier.path()).filePath("mots.aut");
    Octets o = MotsEnL();
    {
        // The inner block closes the file, so its bytes are on disk before the automaton opens it.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(o.data()), qint64(o.size()));
    }
    AutomateAcycliqueMin a{UniChemin(UniChaine(chemin))};
    EXPECT_EQ(a.NombreDeFormes(), 5u);
    AutomateAcycliqueMin b(std::move(a));
    EXPECT_EQ(FormeDe(b, 2), u"le");
    // After a move the source answers like an empty automaton, with no words and no number found.
    EXPECT_EQ(a.NombreDeFormes(), 0u);
    AutomateAcycliqueMin::_Forme f;
    EXPECT_FALSE(a.FormePourNo(0, f));
    AutomateAcycliqueMin c(std::move(b));
    // Moving an automaton onto itself must leave it usable.
    c = std::move(c);
    EXPECT_EQ(FormeDe(c, 4), u"lu");

    EXPECT_THROW(AutomateAcycliqueMin{UniChemin(UniChaine(QDir(dossier.path()).filePath("absent")))},
                 nbk::exceptions::OuvertureEchouee);
}

TEST(AutomateLecture, Affichage)
{
    AutomateAcycliqueMin::_Forme f;
    f.forme = ChaineN(u"été");
    // Larger than a signed 32-bit integer can hold, so it would print as negative if it were
    // treated as one.
    f.no = 4000000000u;
    f.cout = 3;
    f.nbRecuperations = 1;
    std::ostringstream os;
    os << f;
    EXPECT_EQ(os.str(), "[été,4000000000,e:3,t:1]");
}

// ---- Damaged data ----

namespace {

// Opens and reads everything: any failure must be TableNonValide.
void LisTout(Octets o)
{
    nbk::TamponMemoire flux = Flux(o);
    try {
        AutomateAcycliqueMin a(&flux, 0);
        // A damaged file may announce an enormous number of words, so at most 40 are tried, plus
        // one number past the last.
        uint32_t n = a.NombreDeFormes() < 40 ? a.NombreDeFormes() : 40;
        for (uint32_t i = 0; i <= n; ++i) {
            AutomateAcycliqueMin::_Forme f;
            // Caught for each word, so that one bad path doesn't prevent the others from being
            // read.
            try {
                a.FormePourNo(i, f);
            } catch (nbk::exceptions::TableNonValide const &) {
            }
        }
        // What the searches find doesn't matter here. They are run to reach different parts of the
        // data, and an exception of another kind would escape and fail the test.
        AutomateAcycliqueMin::ListeFormes formes;
        AutomateAcycliqueMin::OptionRecherche options;
        options.drapeaux = 0x0E;
        options.MetsCompteur(AutomateAcycliqueMin::OptionRecherche::kDecalagePeutAjouter, 1);
        a.FormesPour(ChaineN(u"les"), formes, options);
        a.FormesCommencant(ChaineN(u"l"), formes, {}, 20);
        a.FormesPourJoker(ChaineN(u"*s"), formes, 0, 20);
        a.FormesPourJoker(ChaineN(u"l?"), formes, 0, 20);
    } catch (nbk::exceptions::TableNonValide const &) {
    }
}

} // namespace

TEST(AutomateLecture, FichierTronqueRefuse)
{
    Octets o = MotsEnL();
    for (std::size_t n = 0; n < o.size(); ++n) {
        Octets t(o.begin(), o.begin() + n);
        nbk::TamponMemoire flux = Flux(t);
        EXPECT_THROW(AutomateAcycliqueMin(&flux, 0), nbk::exceptions::TableNonValide) << n;
        // The size needs only the first 12 bytes, so longer truncations still give an answer and
        // are refused only on opening.
        if (n < 12) {
            EXPECT_THROW(AutomateAcycliqueMin::DonneTailleTotal(flux, 0), nbk::exceptions::TableNonValide) << n;
        }
    }
    nbk::TamponMemoire flux = Flux(o);
    EXPECT_THROW(AutomateAcycliqueMin(&flux, o.size() + 1), nbk::exceptions::TableNonValide);
}

TEST(AutomateLecture, DonneesAbimeesRefusees)
{
    struct Cas {
        char const *nom;
        std::size_t offset;
        std::vector<unsigned char> octets;
        bool refuseALOuverture;
    };
    // Node data starts at byte 16. A node has two bytes, then eight per transition: two for the
    // character, three for the count, three for the target. So 16 + 7 is the target of the root's
    // first transition. A root at 47 leaves just one of the 48 data bytes, too few for a node.
    std::vector<Cas> cas = {
        {"racine hors des données", 4, {48, 0, 0, 0}, true},
        {"racine sur le dernier octet", 4, {47, 0, 0, 0}, true},
        {"taille plus grande que le fichier", 8, {49, 0, 0, 0}, true},
        {"largeur d'adresse 2", 0, {2, 1, 0, 0}, true}, // the first node byte read as the width
        {"nombre de transitions énorme", 16, {0xFE, 0xFF}, true},
        {"premiere cible hors des données", 16 + 7, {200, 0, 0}, true},
        {"cycle sur la racine", 16 + 7, {0, 0, 0}, true},
        {"caractère nul", 16 + 2, {0, 0}, true},
        {"cible d'une transition secondaire hors des données", 16 + 10 + 2 + 8 + 5, {0xFF, 0xFF, 0xFF}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets o = MotsEnL();
        for (std::size_t i = 0; i < c.octets.size(); ++i)
            o[c.offset + i] = c.octets[i];
        nbk::TamponMemoire flux = Flux(o);
        if (c.refuseALOuverture) {
            EXPECT_THROW(AutomateAcycliqueMin(&flux, 0), nbk::exceptions::TableNonValide);
        } else {
            AutomateAcycliqueMin a(&flux, 0);
            AutomateAcycliqueMin::_Forme f;
            EXPECT_THROW(a.FormePourNo(2, f), nbk::exceptions::TableNonValide);
            AutomateAcycliqueMin::ListeFormes formes;
            EXPECT_THROW(a.FormesPour(ChaineN(u"le"), formes), nbk::exceptions::TableNonValide);
        }
        // Reads the same damaged bytes through every kind of lookup, which must end without
        // another type of exception.
        LisTout(o);
    }
}

TEST(AutomateLecture, ChaqueOctetAbimeNeLitJamaisHorsDesDonnees)
{
    // Every byte of the node data, and of the variant with parent links, set to
    // values that make addresses, counts and characters wrong.
    for (bool parents : {false, true}) {
        Octets base = parents ? Construis(GrapheMotsEnL(), 4, true) : MotsEnL();
        // Begins after the four version bytes: a version that is too recent raises a different
        // exception, which LisTout would let through. The root address and the size are therefore
        // altered as well.
        for (std::size_t i = 4; i < base.size(); ++i) {
            for (unsigned char v : {0x00, 0x01, 0x07, 0x30, 0x80, 0xFF}) {
                Octets o = base;
                o[i] = v;
                LisTout(o);
            }
        }
    }
}

// Files that once made the searches take exponential time: each is refused when
// opened, from a path as from memory.
TEST(AutomateLecture, FichiersQuiOntFaitEchouerLesRecherches)
{
    struct {
        // A relative path, so the tests must run from the directory that contains donnees.
        char const *fichier;
        char const *defaut;
    } const cas[] = {
        {"donnees/chaine_aa.aut", "un nœud a deux transitions sur un même caractère"},
        {"donnees/dag_exp_commencant.aut", "des comptes de mots gonflés"},
        {"donnees/dag_exp_mort.aut", "des branches qui ne mènent à aucun mot"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.defaut);
        EXPECT_THROW(AutomateAcycliqueMin(UniChemin(UniChaine(c.fichier, UniChaine::kCodageUTF8, -1))),
                     nbk::exceptions::TableNonValide);
        std::ifstream entree(c.fichier, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        Octets o((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
        // A file that can't be read would give an empty buffer, which is refused too, but for the
        // wrong reason.
        ASSERT_GT(o.size(), 16u);
        nbk::TamponMemoire flux = Flux(o);
        EXPECT_THROW(AutomateAcycliqueMin(&flux, 0), nbk::exceptions::TableNonValide);
        LisTout(o);
    }
}

TEST(AutomateLecture, GrapheIncoherentRefuseALOuverture)
{
    // MotsEnL: @0 root 'l' -> @10; @10 'u' 4 -> @46, 'e' 2 -> @36, 'a' 0 -> @36;
    // @36 final 's' 1 -> @46; @46 final.
    struct Cas {
        char const *nom;
        std::size_t offset;
        std::vector<unsigned char> octets;
    };
    // Each change leaves readable data that contradicts itself. With 'u' at 5, number 4 names no
    // word; with 'e' at 1, number 1 would mean both "las" and "le"; with 'a' at 1, nothing is
    // numbered 0. Address 38 lies inside the node that starts at 36, and a link back to the root
    // makes a loop.
    std::vector<Cas> const cas = {
        {"deux transitions sur 'e'", 16 + 10 + 2, {'e', 0}},
        {"compte trop grand", 16 + 10 + 2 + 2, {5, 0, 0}},
        {"compte qui chevauche", 16 + 10 + 2 + 8 + 2, {1, 0, 0}},
        {"premier compte non nul", 16 + 10 + 2 + 16 + 2, {1, 0, 0}},
        {"feuille qui n'est pas finale", 16 + 46, {0, 0}},
        {"cible au milieu d'un nœud", 16 + 10 + 2 + 5, {38, 0, 0}},
        {"transition vers la racine", 16 + 36 + 2 + 5, {0, 0, 0}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets o = MotsEnL();
        for (std::size_t i = 0; i < c.octets.size(); ++i)
            o[c.offset + i] = c.octets[i];
        nbk::TamponMemoire flux = Flux(o);
        EXPECT_THROW(AutomateAcycliqueMin(&flux, 0), nbk::exceptions::TableNonValide);
    }
    // The same counts out of their decreasing order: 'a' 0 first, 'u' 4 last.
    {
        Octets o = MotsEnL();
        // Exchanges the first and third eight-byte transitions whole. Every count and target
        // remains correct, so only the order can cause the refusal.
        std::swap_ranges(o.begin() + 16 + 10 + 2, o.begin() + 16 + 10 + 2 + 8, o.begin() + 16 + 10 + 2 + 16);
        nbk::TamponMemoire flux = Flux(o);
        EXPECT_THROW(AutomateAcycliqueMin(&flux, 0), nbk::exceptions::TableNonValide);
    }
    // Parent links that are not the transitions read backwards.
    Octets avec = Construis(GrapheMotsEnL(), 3, true);
    {
        // The untouched file must open, so that the refusals below can be put down to the changed
        // bit.
        nbk::TamponMemoire flux = Flux(avec);
        EXPECT_NO_THROW(AutomateAcycliqueMin(&flux, 0));
    }
    for (std::size_t i = 16; i < avec.size(); ++i) {
        Octets abime = avec;
        // Flips the lowest bit of one byte at a time. A transition and its parent link must agree,
        // so changing just one side is normally detected.
        abime[i] ^= 0x01;
        nbk::TamponMemoire flux = Flux(abime);
        try {
            AutomateAcycliqueMin a(&flux, 0);
            // A change that keeps the graph sound must keep the words.
            EXPECT_EQ(a.NombreDeFormes(), 5u) << i;
        } catch (nbk::exceptions::TableNonValide const &) {
        }
    }
}

// A sound graph of few nodes but many words: every search stays within its
// budget of steps instead of walking each of the 2^20 paths.
TEST(AutomateLecture, RecherchesBorneesSurUnGrapheDense)
{
    // Node k (k < 20) has 'a' and 'b' to node k + 1; node 20 is final.
    std::vector<Noeud> noeuds(21);
    // The number of words below the node being linked to. The 'a' branch takes them all first, so
    // 'b' starts at that count: 1 at node 19, 2 at node 18, and 2^19 at the root.
    uint32_t mots = 1;
    for (int k = 19; k >= 0; --k) {
        noeuds[k].transitions = {{u'b', mots, k + 1}, {u'a', 0, k + 1}};
        mots *= 2;
    }
    noeuds[20].final = true;
    // The second pass adds parent links to the same graph. Their counts must match the
    // transitions: 'b' from node k carries 2^(19 - k), the value computed above.
    for (bool parents : {false, true}) {
        if (parents)
            for (int k = 0; k < 20; ++k)
                noeuds[k + 1].parents = {{u'a', 0, k}, {u'b', uint32_t(1) << (19 - k), k}};
        Octets o = Construis(noeuds, 3, parents);
        nbk::TamponMemoire flux = Flux(o);
        AutomateAcycliqueMin a(&flux, 0);
        EXPECT_EQ(a.NombreDeFormes(), 1u << 20);
        AutomateAcycliqueMin::_Forme f;
        // The last number takes 'b' at every node: 2^19 + 2^18 + ... + 1 = 2^20 - 1.
        ASSERT_TRUE(a.FormePourNo((1u << 20) - 1, f));
        EXPECT_EQ(Texte(f.forme), std::u16string(20, u'b'));

        AutomateAcycliqueMin::ListeFormes formes;
        // No word contains a c, so neither pattern can succeed, and a naive search would try every
        // path before giving up.
        a.FormesPourJoker(ChaineN(u"*c"), formes);
        a.FormesPourJoker(ChaineN(u"*a*c"), formes);
        EXPECT_TRUE(formes.empty());
        a.FormesCommencant(ChaineN(u""), formes);
        // Every word begins with the empty prefix, so the full answer would be 2^20 forms; a
        // shorter list shows that the budget ended the walk.
        EXPECT_LT(formes.size(), 1u << 20);
        formes.clear();
        AutomateAcycliqueMin::OptionRecherche options;
        options.drapeaux = 0x0E;
        // Up to 63 added characters exceed the length of any word here, so the number of additions
        // alone doesn't limit the search.
        options.MetsCompteur(AutomateAcycliqueMin::OptionRecherche::kDecalagePeutAjouter, 63);
        a.FormesPour(ChaineN(u"c"), formes, options);
        EXPECT_TRUE(formes.empty());
    }
}
