// The three-way merge of personal dictionaries: a table of changes on either
// side against the parent (words, header strings, the counter), the answer and
// its message, and inputs read from the bytes of copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;
using Entree = std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// The structures shared between dictionaries are reset before and after every test, so that no
// test sees what an earlier one left there and none leaves anything behind.
class Fusion : public ::testing::Test {
protected:
    Fusion() { rdico::StructuresDicosPerso::_ReinitialisePartage(); }
    ~Fusion() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    // The streams are kept beside the dictionary that writes to them, so that a test can take the
    // bytes and build a copy from them or compare them.
    struct Version {
        essais::Memoire m;
        std::unique_ptr<RechercheDicoPerso> d;
    };
    // Builds the entry without saving it. The caller still has to hand it to EnregistrerMot or
    // EnregistrerMots of the same dictionary.
    Entree Mot(RechercheDicoPerso &d, char16_t const *forme, char16_t const *definition)
    {
        auto e = d.ConstruireNouveauMot(2, N(forme));
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        e->MetsDefinition(eLangue::Francais, N(definition));
        return e;
    }
    // The parent (avion, bateau, camion) and its two copies, same identifiers.
    void Prepare()
    {
        // Runs again for each row of a table, so every row starts from a new parent and two new
        // copies, whatever the row before did to them.
        parent.d = std::make_unique<RechercheDicoPerso>(contexte, fabrique);
        ASSERT_TRUE(parent.d->Nouveau(parent.m.Flux(), N(u"Mes mots")));
        ASSERT_TRUE(parent.d->EnregistrerMots(rdico::ListeEntreesDicoPerso{
            Mot(*parent.d, u"avion", u"un"), Mot(*parent.d, u"bateau", u"deux"), Mot(*parent.d, u"camion", u"trois")}));
        parent.d->MetsCompteurFusion(2);
        // The copies are made from the bytes and not from the object, so the counter has to be
        // written before the bytes are taken.
        ASSERT_TRUE(parent.d->_Enregistre());
        for (Version *v : {&gauche, &droite}) {
            // Each side gets buffers of its own, so a change on one side reaches neither the other
            // side nor the parent. Because the copies open the same bytes, their words carry the
            // parent's identifiers, by which a merge can match them.
            v->m.binaire = essais::Tampon(essais::Octets(*parent.m.binaire));
            v->m.xml = essais::Tampon(essais::Octets(*parent.m.xml));
            v->d = std::make_unique<RechercheDicoPerso>(contexte, fabrique);
            ASSERT_TRUE(v->d->Ouvre(v->m.Flux()));
        }
    }
    // Gives the first entry with this form, or null. After a conflict two entries share one form,
    // and then this cannot tell which of them it returns.
    static Entree Trouve(RechercheDicoPerso &d, char16_t const *forme)
    {
        for (auto const &e : d.DonneToutesLesEntrees())
            if (e->Forme() == N(forme))
                return e;
        return nullptr;
    }
    // Works on a clone, so the entry that the dictionary holds is not altered behind its back; the
    // change arrives through EnregistrerMot. The form must exist, since the result of Trouve is
    // used without a check.
    static void Change(RechercheDicoPerso &d, char16_t const *forme, char16_t const *definition)
    {
        Entree e = Trouve(d, forme)->Clone();
        e->MetsDefinition(eLangue::Francais, N(definition));
        ASSERT_TRUE(d.EnregistrerMot(e));
    }
    static void Retire(RechercheDicoPerso &d, char16_t const *forme)
    {
        ASSERT_TRUE(d.SupprimerMot(Trouve(d, forme)));
    }
    // "forme=definition" for every word, sorted.
    static std::vector<std::string> Contenu(RechercheDicoPerso const &d)
    {
        std::vector<std::string> c;
        for (auto const &e : d.DonneToutesLesEntrees())
            c.push_back(U8(e->Forme()) + "=" + U8(e->Definition(eLangue::Francais)));
        std::sort(c.begin(), c.end());
        return c;
    }

    // The dictionaries are declared last and so destroyed first, while the context and the factory
    // they were built with still exist.
    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    Version parent, gauche, droite;
};

TEST_F(Fusion, ChangesOnEitherSideMergeWithoutLosingOrDoublingWords)
{
    struct Cas {
        char const *nom;
        std::function<void(RechercheDicoPerso &, RechercheDicoPerso &)> change;
        std::vector<std::string> attendu;
    };
    std::vector<std::string> const intact{"avion=un", "bateau=deux", "camion=trois"};
    // The rows fix these rules: a change wins over an unchanged word and also over a removal; a
    // removal wins over an unchanged word; the same change on both sides counts once; two
    // different changes keep both versions. So bateau, removed on one side and redefined as DEUX
    // on the other, stays with DEUX.
    std::vector<Cas> const cas = {
        {"nothing changed", [](RechercheDicoPerso &, RechercheDicoPerso &) {}, intact},
        {"changed on the left only", [](auto &g, auto &) { Change(g, u"avion", u"UN"); },
         {"avion=UN", "bateau=deux", "camion=trois"}},
        {"changed on the right only", [](auto &, auto &d) { Change(d, u"avion", u"UN"); },
         {"avion=UN", "bateau=deux", "camion=trois"}},
        {"changed alike on both", [](auto &g, auto &d) { Change(g, u"avion", u"UN"); Change(d, u"avion", u"UN"); },
         {"avion=UN", "bateau=deux", "camion=trois"}},
        {"changed differently on both",
         [](auto &g, auto &d) { Change(g, u"avion", u"gauche"); Change(d, u"avion", u"droite"); },
         {"avion=droite", "avion=gauche", "bateau=deux", "camion=trois"}},
        {"removed on the left, unchanged on the right", [](auto &g, auto &) { Retire(g, u"bateau"); },
         {"avion=un", "camion=trois"}},
        {"removed on the right, unchanged on the left", [](auto &, auto &d) { Retire(d, u"bateau"); },
         {"avion=un", "camion=trois"}},
        {"removed on both", [](auto &g, auto &d) { Retire(g, u"bateau"); Retire(d, u"bateau"); },
         {"avion=un", "camion=trois"}},
        {"removed on the left, changed on the right",
         [](auto &g, auto &d) { Retire(g, u"bateau"); Change(d, u"bateau", u"DEUX"); },
         {"avion=un", "bateau=DEUX", "camion=trois"}},
        {"changed on the left, removed on the right",
         [](auto &g, auto &d) { Change(g, u"bateau", u"DEUX"); Retire(d, u"bateau"); },
         {"avion=un", "bateau=DEUX", "camion=trois"}},
        {"added on one side",
         [this](auto &g, auto &) { ASSERT_TRUE(g.EnregistrerMot(Mot(g, u"dirigeable", u"quatre"))); },
         {"avion=un", "bateau=deux", "camion=trois", "dirigeable=quatre"}},
    };
    for (Cas const &c : cas) {
        Prepare();
        c.change(*gauche.d, *droite.d);
        // New streams for every row, so what is read back further down can come from this merge
        // alone.
        essais::Memoire resultat;
        nbk::ChaineN erreur;
        auto fusion = RechercheDicoPerso::Merge(contexte, *parent.d, *gauche.d, *droite.d, resultat.Flux(), &erreur);
        // ASSERT, because the lines below dereference the result; a null answer ends the whole
        // table here and prints the row with the message.
        ASSERT_TRUE(fusion) << c.nom << " " << U8(erreur);
        EXPECT_EQ(Contenu(*fusion), c.attendu) << c.nom;
        EXPECT_EQ(fusion->Ident(), parent.d->Ident()) << c.nom;
        // An unchanged word keeps its identifier; a second copy has one of its own.
        EXPECT_EQ(Trouve(*fusion, u"camion")->Identificateur(), Trouve(*parent.d, u"camion")->Identificateur())
            << c.nom;
        std::vector<uint32_t> idents;
        for (auto const &e : fusion->DonneToutesLesEntrees())
            idents.push_back(e->Identificateur());
        // After sorting, equal identifiers stand side by side, so adjacent_find meets any
        // duplicate. The row with two versions of avion has four words and needs four different
        // numbers.
        std::sort(idents.begin(), idents.end());
        EXPECT_EQ(std::adjacent_find(idents.begin(), idents.end()), idents.end()) << c.nom;
        // Written: the result reads back the same.
        RechercheDicoPerso relu(contexte, fabrique);
        // A second dictionary opens the streams the merge wrote to, so this checks the bytes and
        // not just the object that was returned.
        ASSERT_TRUE(relu.Ouvre(resultat.Flux())) << c.nom;
        EXPECT_EQ(Contenu(relu), c.attendu) << c.nom;
        // The inputs are unchanged.
        EXPECT_EQ(Contenu(*parent.d), intact) << c.nom;
    }
}

TEST_F(Fusion, TheSecondCopyOfAConflictTakesAnIdentifierNeitherVersionUses)
{
    Prepare();
    Change(*gauche.d, u"avion", u"gauche");
    Change(*droite.d, u"avion", u"droite");
    // The added word takes an identifier on the right that the parent and the left do not know. A
    // number chosen for the second avion without looking at the right could collide with it.
    ASSERT_TRUE(droite.d->EnregistrerMot(Mot(*droite.d, u"zeppelin", u"cinq")));
    essais::Memoire resultat;
    auto fusion = RechercheDicoPerso::Merge(contexte, *parent.d, *gauche.d, *droite.d, resultat.Flux());
    ASSERT_TRUE(fusion);
    uint32_t const ident = Trouve(*parent.d, u"avion")->Identificateur();
    // 0 means that no second avion was found; the check after the loop fails in that case.
    uint32_t nouveau = 0;
    // Goes through all entries because two of them have the form avion, and Trouve would stop at
    // the first.
    for (auto const &e : fusion->DonneToutesLesEntrees()) {
        if (e->Forme() != N(u"avion"))
            continue;
        if (e->Definition(eLangue::Francais) == N(u"gauche")) {
            // The left version keeps the identifier of the parent; it is the right one that gets a
            // new number.
            EXPECT_EQ(e->Identificateur(), ident);
        } else {
            nouveau = e->Identificateur();
        }
    }
    EXPECT_NE(nouveau, 0u);
    EXPECT_NE(nouveau, ident);
    // Asks both input dictionaries for the new number. Either of them knowing it would mean that
    // one number stood for two different words.
    EXPECT_FALSE(gauche.d->DonneInfoFormeDicoPerso(nouveau));
    EXPECT_FALSE(droite.d->DonneInfoFormeDicoPerso(nouveau));
}

TEST_F(Fusion, HeaderStringsAndTheCounter)
{
    struct Cas {
        char const *nom;
        char16_t const *nomGauche; // null: unchanged
        char16_t const *nomDroite;
        uint32_t compteurGauche;
        uint32_t compteurDroite;
        char16_t const *nomAttendu;
        uint32_t compteurAttendu;
    };
    // A name changed on one side is taken from that side, and the left wins when both changed it.
    // The counter does not follow the name: it is the larger of the two, 5 for both 3 and 5 and 5
    // and 3, so its side does not matter.
    Cas const cas[] = {
        {"unchanged", nullptr, nullptr, 2, 2, u"Mes mots", 2},
        {"left only", u"Gauche", nullptr, 3, 5, u"Gauche", 5},
        {"right only", nullptr, u"Droite", 5, 3, u"Droite", 5},
        {"both differently", u"Gauche", u"Droite", 2, 9, u"Gauche", 9},
    };
    for (Cas const &c : cas) {
        Prepare();
        if (c.nomGauche != nullptr) {
            ASSERT_TRUE(gauche.d->MetsNom(N(c.nomGauche), false));
        }
        if (c.nomDroite != nullptr) {
            ASSERT_TRUE(droite.d->MetsNom(N(c.nomDroite), false));
        }
        // Set on the open dictionaries without saving them: this form of Merge is given the
        // objects themselves.
        gauche.d->MetsCompteurFusion(c.compteurGauche);
        droite.d->MetsCompteurFusion(c.compteurDroite);
        // The company is changed on the right in every row, so the merge must take it even in the
        // row where the name comes from the left. The strings of the header are thus decided one
        // by one.
        ASSERT_TRUE(droite.d->MetsCompagnie(N(u"Société"), false));
        essais::Memoire resultat;
        auto fusion = RechercheDicoPerso::Merge(contexte, *parent.d, *gauche.d, *droite.d, resultat.Flux());
        ASSERT_TRUE(fusion) << c.nom;
        EXPECT_EQ(fusion->Nom(), N(c.nomAttendu)) << c.nom;
        EXPECT_EQ(fusion->Compagnie(), N(u"Société")) << c.nom;
        EXPECT_EQ(fusion->CompteurFusion(), c.compteurAttendu) << c.nom;
        EXPECT_EQ(fusion->Ident(), parent.d->Ident()) << c.nom;
        EXPECT_EQ(fusion->Drapeaux(), 0u) << c.nom;
    }
}

TEST_F(Fusion, AFailedMergeAnswersNullWithItsMessage)
{
    Prepare();
    QTemporaryDir dossier;
    nbk::ChaineN erreur;
    // A destination folder that does not exist.
    auto fusion = RechercheDicoPerso::Merge(contexte, *parent.d, *gauche.d, *droite.d,
                                            UniChemin(dossier.filePath("absent/fusion.atq")), &erreur);
    EXPECT_FALSE(fusion);
    // The message is compared as UTF-8 text, and a part of it is enough, so details may stand
    // around the sentence.
    EXPECT_NE(U8(erreur).find("La fusion des dictionnaires personnels a échoué"), std::string::npos) << U8(erreur);

    // To a path: both files written.
    erreur = nbk::ChaineN();
    // The message was emptied just before, so the text printed on a failure here cannot be the one
    // left by the failed merge.
    fusion = RechercheDicoPerso::Merge(contexte, *parent.d, *gauche.d, *droite.d,
                                       UniChemin(dossier.filePath("fusion.atq")), &erreur);
    ASSERT_TRUE(fusion) << U8(erreur);
    RechercheDicoPerso relu(contexte, fabrique);
    // Merge was given the .atq path alone; the archive is expected beside it, with the same name
    // and the extension .xml.
    ASSERT_TRUE(relu.Ouvre(UniChemin(dossier.filePath("fusion.atq")), UniChemin(dossier.filePath("fusion.xml"))));
    EXPECT_EQ(relu.NombreDeMots(), 3u);
}

TEST_F(Fusion, InputsFromBuffersAreCheckedAsAnOpeningChecksThem)
{
    Prepare();
    // Gives the left copy one difference, so the result shows that its buffer was really read.
    // Saving the word writes it to the stream whose bytes are taken below.
    Change(*gauche.d, u"avion", u"UN");
    std::string const octetsParent = essais::Octets(*parent.m.binaire);
    std::string const octetsGauche = essais::Octets(*gauche.m.binaire);
    std::string const octetsDroite = essais::Octets(*droite.m.binaire);
    // Kept outside the lambda so that the same buffer can be compared with its first bytes after
    // the merge.
    auto tamponParent = essais::Tampon(octetsParent);
    // Just the first of the four streams is given: the inputs have neither an archive nor a stream
    // to write to. Any input whose bytes equal the parent's receives the parent's buffer itself,
    // and the others get a new one.
    auto flux = [&](std::string const &octets) {
        if (octets == octetsParent)
            return rdico::FluxDicoPerso{tamponParent, nullptr, nullptr, nullptr};
        return rdico::FluxDicoPerso{essais::Tampon(octets), nullptr, nullptr, nullptr};
    };
    essais::Memoire resultat;
    nbk::ChaineN erreur;
    auto fusion = RechercheDicoPerso::Merge(contexte, fabrique, flux(octetsParent), flux(octetsGauche),
                                            flux(octetsDroite), resultat.Flux(), &erreur);
    ASSERT_TRUE(fusion) << U8(erreur);
    EXPECT_EQ(Contenu(*fusion), (std::vector<std::string>{"avion=UN", "bateau=deux", "camion=trois"}));
    // The buffers are not written back.
    EXPECT_EQ(essais::Octets(*tamponParent), octetsParent);

    // Three kinds of damage: a beginning that is right but stops halfway, four bytes that are no
    // dictionary, and nothing at all. The parent and the right stay good, so the refusal comes
    // from the left input.
    for (std::string const &abime : {octetsGauche.substr(0, octetsGauche.size() / 2), std::string("XXXX"),
                                     std::string()}) {
        // Emptied on each turn, so the message checked below belongs to this input and not to the
        // one before.
        erreur = nbk::ChaineN();
        essais::Memoire sortie;
        EXPECT_FALSE(RechercheDicoPerso::Merge(contexte, fabrique, flux(octetsParent), flux(abime),
                                               flux(octetsDroite), sortie.Flux(), &erreur));
        EXPECT_FALSE(erreur.EstVide());
        // The output is a new, empty stream, and it must stay at size 0: a refused input leaves no
        // half-written result.
        EXPECT_EQ(sortie.binaire->Taille(), 0u);
    }
}

} // namespace
