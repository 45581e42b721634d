/*
 * Reads synonym records from hand-made bytes, compares their fields, and writes some of them back
 * to check that the same bytes come out. Small subclasses supply what the records need from
 * outside: a text code, an optional character calculator and the handling of child records. Two
 * reading behaviours are pinned: a sense replaces its groups, while a word's marks are added to
 * those already present. The last tests put four key tables one after another in a temporary file
 * and look up groups by table and key, on intact, cut and altered data.
 */
#include "libparlance/readers/StructuresSynonymes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

// Adds to a record type the two hooks used for its texts: the code, taken from CodeAB(), and the
// calculator, which is null unless a test sets it.
template <typename Base>
class AvecCodeAB : public Base {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return calcul; }
    // Not owned: a test that sets it must keep the calculator alive for as long as the record may
    // be written.
    nbk::CodeHuffmanCalculUniChaine *calcul = nullptr;
};

using Syn = AvecCodeAB<StructureSyn>;
using SynSens = AvecCodeAB<StructureSynSens>;

// A group whose children are its marked sub-groups, each a marks list without
// children of its own.
class SynsMarquesFeuille : public StructureSynsMarques {
public:
    // Writes nothing and reports the current position, since there are no children to place.
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override { return sortie.DonnePosition(); }
    void LisEnfants(nbk::FluxEntree &) override {}
};

// Stores its marked sub-groups as a count followed by the records themselves; LisEnfants must read
// in the order in which EcrisEnfants writes.
class SynGroupe : public AvecCodeAB<StructureSynGroupe> {
public:
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override
    {
        // Obtained before the loop writes the sub-groups, so the value returned comes from the
        // count and not from the last child.
        uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, synsMarques.Taille());
        for (auto const &m : synsMarques)
            m->Ecris(sortie);
        return debut;
    }
    void LisEnfants(nbk::FluxEntree &entree) override
    {
        uint64_t n = 0;
        nbk::SerialiseurVarElias::Lis(entree, &n);
        // Each sub-group is a new object appended to the list. This method clears nothing itself,
        // so sub-groups already in the list when it is called would stay in front of those read.
        for (uint64_t i = 0; i < n; ++i) {
            auto m = std::make_shared<SynsMarquesFeuille>();
            m->Lis(entree);
            synsMarques.Ajoute(m);
        }
    }
};

// prefixe "a", forme "b", formeAffichee "", suffixe "", contexte "ab"; noMot 300,
// valeurA 0, cleGroupes 5, valeurB 1.
OctetsEssai const kSynFait = {0x81, 0x00, 0x81, 0x80, 0x80, 0x80, 0x82, 0x40, 0x40, 0xAC, 0x80, 0x85, 0x81};

} // namespace

TEST(StructureSynEnregistrement, HandMadeBytesFormsAndOrder)
{
    nbk::TamponMemoire entree = TamponEssai(kSynFait);
    Syn lu;
    lu.Lis(entree);
    // The record must consume exactly its 13 bytes; a field read too short or too long would show
    // here.
    EXPECT_TRUE(entree.EstALaFin());
    // Prefix "a", form "b" and the empty suffix are joined; the context, also "ab", takes no part.
    EXPECT_EQ(lu.DonneFormeComplete(), nbk::ChaineN(u"ab"));
    EXPECT_TRUE(lu.formeAffichee.EstVide());
    EXPECT_EQ(lu.contexte, nbk::ChaineN(u"ab"));
    EXPECT_EQ(lu.noMot, 300u);
    EXPECT_EQ(lu.cleGroupes, 5u);
    EXPECT_EQ(lu.valeurB, 1u);

    nbk::TamponMemoire sortie;
    nbk::CodeHuffmanCalculUniChaine calcul;
    // Attaching a calculator must not change the bytes written. The five texts hold four
    // characters but only two different ones, a and b, hence the count of 2.
    lu.calcul = &calcul;
    // 0 is where the record starts in the new buffer, not its length.
    EXPECT_EQ(lu.Ecris(sortie), 0u);
    EXPECT_EQ(OctetsDe(sortie), kSynFait);
    EXPECT_EQ(calcul.NbCaracteresComptes(), 2u) << "the texts went through the calculator";

    Syn a;
    a.prefixe = nbk::ChaineN(u"se ");
    a.forme = nbk::ChaineN(u"taire");
    Syn b;
    b.forme = nbk::ChaineN(u"sa");
    // No separator is added when the parts are joined: the space comes from the prefix "se "
    // itself.
    EXPECT_EQ(a.DonneFormeComplete(), nbk::ChaineN(u"se taire"));
    EXPECT_TRUE(b < a) << "\"sa\" before \"se taire\": complete forms, not forms alone";
    EXPECT_TRUE(a.ContientPrefOuSuffOuContexte());
    EXPECT_FALSE(b.ContientPrefOuSuffOuContexte());
    b.contexte = nbk::ChaineN(u"fig.");
    EXPECT_TRUE(b.ContientPrefOuSuffOuContexte()) << "a context alone counts";

    // Each cut, from no bytes at all to 12 of the 13, must raise instead of passing off a partly
    // filled record as a complete one.
    for (size_t n = 0; n < kSynFait.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire coupe = TamponEssai(OctetsEssai(kSynFait.begin(), kSynFait.begin() + long(n)));
        Syn s;
        EXPECT_THROW(s.Lis(coupe), nbk::exceptions::ErreurDeserialisation);
    }
}

TEST(StructureSynEnregistrement, SensesGroupsAndMarks)
{
    // Groups ("ab", 3), ("", 70000); number 9.
    OctetsEssai const sensFait = {0x82, 0x82, 0x40, 0x83, 0x80, 0x20, 0xD0, 0xF0, 0x89};
    nbk::TamponMemoire entree = TamponEssai(sensFait);
    SynSens sens;
    // A group is placed beforehand so that the size of 2 after reading proves replacement;
    // appending would give 3.
    sens.groupes.Ajoute({nbk::ChaineN(u"vieux"), 1});
    sens.Lis(entree);
    ASSERT_EQ(sens.groupes.Taille(), 2u) << "the groups are replaced";
    EXPECT_EQ(sens.groupes[0], (StructureSynSens::InfoGroupeSyn{nbk::ChaineN(u"ab"), 3}));
    // Group numbers hold more than 16 bits, unlike the marks below, so 70000 comes back whole.
    EXPECT_EQ(sens.groupes[1].numero, 70000u);
    EXPECT_EQ(sens.numero, 9u);
    nbk::TamponMemoire sortie;
    sens.Ecris(sortie);
    EXPECT_EQ(OctetsDe(sortie), sensFait);

    // A group: one marked sub-group (marks 1, 70000 read as 4464), its own marks
    // 2, no groups, label "b", numbers 4 and 5, type 6.
    OctetsEssai const groupeFait = {0x81, 0x82, 0x81, 0x20, 0xD0, 0xF0, 0x81, 0x82, 0x80, 0x81, 0x80, 0x84, 0x85, 0x06};
    nbk::TamponMemoire g = TamponEssai(groupeFait);
    SynGroupe groupe;
    groupe.Lis(g);
    EXPECT_TRUE(g.EstALaFin());
    ASSERT_EQ(groupe.synsMarques.Taille(), 1u);
    // Marks are kept on 16 bits, so only the low part of a larger stored value survives: 70000 -
    // 65536 = 4464.
    EXPECT_EQ(groupe.synsMarques[0]->marques, (nbk::ListeC<uint16_t>{1, uint16_t(70000 & 0xFFFF)}));
    EXPECT_EQ(groupe.marques, (nbk::ListeC<uint16_t>{2}));
    EXPECT_EQ(groupe.libelle, nbk::ChaineN(u"b"));
    EXPECT_EQ(groupe.nombre1, 4u);
    EXPECT_EQ(groupe.nombre2, 5u);
    EXPECT_EQ(groupe.type, 6);

    // A marks count larger than the data is refused.
    OctetsEssai faux = groupeFait;
    // Byte 6 is the count of the group's own marks, after one byte for the number of sub-groups
    // and five for the sub-group. Only seven bytes follow it.
    faux[6] = 0xBF;
    nbk::TamponMemoire f = TamponEssai(faux);
    SynGroupe autre;
    EXPECT_THROW(autre.Lis(f), nbk::exceptions::ErreurDeserialisation);
}

TEST(StructureSynsMotEnregistrement, CopiesShareChildrenAndReadAppends)
{
    StructureSynsMot mot;
    auto sens = std::make_shared<SynSens>();
    mot.sens.Ajoute(sens);
    mot.marques.Ajoute(4);
    // Needs more than 32 bits, so a narrower field or encoding would lose the value on the way
    // through the buffer.
    mot.nombre = 1ull << 40;
    StructureSynsMot copie = mot;
    EXPECT_EQ(copie.sens[0], sens);
    EXPECT_EQ(sens.use_count(), 3);
    nbk::TamponMemoire t;
    mot.Ecris(t);
    // Writing leaves the position at the end, so the buffer is rewound before it is read.
    t.PositionneAuDebut();
    // copie already holds mark 4 from the copy; reading mot's record adds a second 4, whereas
    // nombre is a single value and is overwritten.
    copie.Lis(t);
    EXPECT_EQ(copie.marques, (nbk::ListeC<uint16_t>{4, 4})) << "marks are appended";
    EXPECT_EQ(copie.nombre, 1ull << 40);
    // The move hands the child pointer over instead of sharing it: copie is left empty and the
    // owners remain three, the local pointer, mot and deplace.
    StructureSynsMot deplace = std::move(copie);
    EXPECT_TRUE(copie.sens.EstVide());
    EXPECT_EQ(sens.use_count(), 3);
}

namespace {

// The word lookup returns null, as these tests use only the group tables.
class Synonymes : public DonneesSynonymes {
public:
    using DonneesSynonymes::DonneesSynonymes;
    std::shared_ptr<StructureSynsMot> DonneStructureSynsMot(uint32_t) const override { return {}; }
};

// Two empty tables, then the third (key 5: groups 10 and 70000) and the fourth
// (key 5: group 7).
OctetsEssai const kTablesFaites = {
    0x80, 1, 1, 0x80,                                                  // first
    0x80, 1, 1, 0x80,                                                  // second
    0x81, 1, 1, 0x89, 5, 0, 0x82, 0x0A, 0, 0, 0, 0x70, 0x11, 0x01, 0,  // third
    0x81, 1, 1, 0x85, 5, 0, 0x81, 0x07, 0, 0, 0,                       // fourth
};

// Holds a temporary directory with one file in it. The file disappears with the object, so the
// object must live at least until the readers have opened the path.
class FichierTables {
public:
    explicit FichierTables(OctetsEssai const &octets, char const *nom = "syn.psi") : nom(nom)
    {
        // The directory member already exists when the body runs. The local QFile closes, and so
        // flushes its bytes, when the constructor ends, before a caller can ask for the path.
        QFile f(dossier.filePath(nom));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
    }
    UniChemin Chemin() const { return UniChemin(UniChaine(dossier.filePath(nom))); }

private:
    QTemporaryDir dossier;
    QString nom;
};

} // namespace

// Each table begins where the one before it ends, so reaching the fourth depends on the sizes read
// from the first three. kGroupe0 looks in the third table and kGroupe1 in the fourth.
TEST(DonneesSynonymesGroupes, FourTablesBackToBack)
{
    FichierTables const fichier(kTablesFaites);
    auto source = std::make_unique<Synonymes>(fichier.Chemin());
    EXPECT_EQ(source->DonneGroupes(DonneesSynonymes::kGroupe0, 5), (nbk::ListeC<uint32_t>{10, 70000}));
    EXPECT_EQ(source->DonneGroupes(DonneesSynonymes::kGroupe1, 5), (nbk::ListeC<uint32_t>{7}));
    // A key absent from the table gives an empty list, not an exception.
    EXPECT_TRUE(source->DonneGroupes(DonneesSynonymes::kGroupe0, 6).EstVide());

    // A copy maps the file on its own and outlives its source.
    Synonymes copie(*source);
    source.reset();
    EXPECT_EQ(copie.DonneGroupes(DonneesSynonymes::kGroupe1, 5), (nbk::ListeC<uint32_t>{7}));
    Synonymes &meme = copie;
    copie = meme;
    EXPECT_EQ(copie.Chemin(), fichier.Chemin());
    EXPECT_THROW(Synonymes(UniChemin(UniChaine(u"/nonexistent/syn.psi"))), nbk::exceptions::OuvertureEchouee);
}

TEST(DonneesSynonymesGroupes, TruncatedAndDamagedFiles)
{
    // The cuts fall in each of the four tables, from an empty file to 33 of the 34 bytes, and must
    // be refused on opening, before any lookup.
    for (size_t n = 0; n < kTablesFaites.size(); ++n) {
        SCOPED_TRACE(n);
        FichierTables const fichier(OctetsEssai(kTablesFaites.begin(), kTablesFaites.begin() + long(n)));
        EXPECT_ANY_THROW({
            try {
                Synonymes const s(fichier.Chemin());
            } catch (nbk::exceptions::Exception const &) {
                throw 1;
            }
        });
    }
    OctetsEssai faux = kTablesFaites;
    // Byte 14 is the group count for key 5 in the third table: 8 bytes of empty tables, 4 of
    // header and 2 for the key entry come first. Three groups of four bytes need 12 bytes.
    faux[14] = 0x83; // three groups in eight bytes
    FichierTables const fichier(faux);
    // Opening still succeeds because the table sizes are unchanged; the wrong count is noticed
    // only when the groups of the key are read.
    Synonymes const s(fichier.Chemin());
    EXPECT_THROW(s.DonneGroupes(DonneesSynonymes::kGroupe0, 5), nbk::exceptions::ErreurDeserialisation);
}
