// The members defined with the word results: defaults and constructors, copies
// that share the dictionary form and duplicate everything else, the ambiguous
// result's languages and clone, and the engine's default answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using fixture::MotResultatImplNeutre;

// Each call makes a new form object whose one holder is the returned pointer, so the use_count
// checks start from 1.
std::shared_ptr<rdico::InfoFormeDico> Forme()
{
    return std::make_shared<fixture::FormeDicoNeutre>(nbk::ChaineN(u"portes"), 12);
}

// forme is taken by value and moved in, so a call adds one holder to the caller's. Begin 5, end
// 13, word 12 and representative 11 differ from one another, so two of them stored in each other's
// place would show.
MotResultatImplNeutre Complet(std::shared_ptr<rdico::InfoFormeDico> forme)
{
    // "re" + "port" + "es": prefix of 2, suffix of 2.
    return MotResultatImplNeutre(UniChaine(u"reportes"), UniChaine(u"es"), UniChaine(u"n."), UniChaine(u"n1"), 7,
                                 nbk::ListeC<uint8_t>{3, 4}, 2, 2, 0x10, 99, 5, 13, 12, 11, kMotResMultimot,
                                 nbk::ChaineN(u"FR"), std::move(forme));
}

// An ambiguous result whose protected numbers a test may set, to see what a
// clone keeps.
class AmbiReglable : public MotResultatAmbi {
public:
    using MotResultatAmbi::MotResultatAmbi;
    // The values differ from the constructor's 0 and -1, so that a test can tell a kept field from
    // a reset one.
    void MetsNumeros(int32_t mot, int32_t representant, int32_t categ)
    {
        noMot = mot;
        noMotRepresentant = representant;
        noCateg = categ;
        noInsertion = 4;
    }
};

TEST(MotResultatImplMembres, DefaultConstructor)
{
    MotResultatImplNeutre const m;
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.NoMot(), 0);
    EXPECT_EQ(m.NoMotRepresentant(), 0);
    EXPECT_EQ(m.NoCateg(), 0);
    EXPECT_EQ(m.MasqueFormat(), 0u);
    EXPECT_EQ(m.DonneDebut(), 0);
    EXPECT_EQ(m.DonneFin(), 0);
    EXPECT_EQ(m.DonneTypeMot(), kMotResNormal);
    EXPECT_TRUE(m.ChaineMot().EstVide());
    EXPECT_TRUE(m.Terminaison().EstVide());
    EXPECT_TRUE(m.NosFlexions().EstVide());
    EXPECT_TRUE(m.IdentDico().EstVide());
    EXPECT_EQ(m.InfoFormeDico(), nullptr);
}

TEST(MotResultatImplMembres, FullConstructorStoresEachArgument)
{
    auto const forme = Forme();
    MotResultatImplNeutre const m = Complet(forme);
    EXPECT_EQ(m.Prefixe(), UniChaine(u"re"));
    EXPECT_EQ(m.ChaineMotSansAffixes(), UniChaine(u"port"));
    // The two "es" have different sources: the suffix is the last 2 letters cut from "reportes",
    // the ending is the constructor's second argument.
    EXPECT_EQ(m.Suffixe(), UniChaine(u"es"));
    EXPECT_EQ(m.Terminaison(), UniChaine(u"es"));
    EXPECT_EQ(m.ChaineCateg(), UniChaine(u"n."));
    EXPECT_EQ(m.ChaineCategPourTri(), UniChaine(u"n1"));
    EXPECT_EQ(m.NoCateg(), 7);
    EXPECT_EQ(m.DonneCategInterne(), 7);
    EXPECT_EQ(m.NosFlexions(), (nbk::ListeC<uint8_t>{3, 4}));
    EXPECT_EQ(m.MasqueFormat(), 0x10u);
    EXPECT_EQ(m.DonneDebut(), 5);
    EXPECT_EQ(m.DonneFin(), 13);
    EXPECT_EQ(m.NoMot(), 12);
    EXPECT_EQ(m.NoMotRepresentant(), 11);
    // No argument sets the insertion number, so it stays at -1, its unset value, as after the
    // default constructor.
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.DonneTypeMot(), kMotResMultimot);
    EXPECT_EQ(m.IdentDico(), nbk::ChaineN(u"FR"));
    EXPECT_EQ(m.DonneIdMot(), IdMot(nbk::ChaineN(u"FR"), 12));
    EXPECT_EQ(m.DonneIdMotRepresentant(), IdMot(nbk::ChaineN(u"FR"), 11));
    EXPECT_EQ(m.InfoFormeDico(), forme);
    // The canonical form without affixes starts empty.
    EXPECT_TRUE(m.FormeCanoniqueSansAffixes().EstVide());
}

TEST(MotResultatImplMembres, CopiesShareTheFormAndDuplicateTheRest)
{
    auto const forme = Forme();
    MotResultatImplNeutre source = Complet(forme);
    // One holder is the local pointer, the other is in source; each copy below adds one and each
    // release takes one away.
    EXPECT_EQ(forme.use_count(), 2);
    {
        MotResultatImplNeutre copie(source);
        EXPECT_EQ(forme.use_count(), 3);
        EXPECT_EQ(copie.InfoFormeDico().get(), forme.get());
        // Emptying the copy leaves the source's strings, inflections and form.
        copie.Vide();
        copie.NosFlexionsModifiables().Vide();
        EXPECT_EQ(source.ChaineMot(), UniChaine(u"reportes"));
        EXPECT_EQ(source.NosFlexions().Taille(), 2u);
        // Vide has let go of the copy's form while the copy still lives, so the count falls from 3
        // to 2 before the block ends.
        EXPECT_EQ(forme.use_count(), 2);
    }
    // Assignment onto another result: one form object, two holders; the target's
    // own form is released.
    auto const autreForme = Forme();
    MotResultatImplNeutre cible = Complet(autreForme);
    EXPECT_EQ(autreForme.use_count(), 2);
    // The target has to release its own form and take a share of the source's: autreForme falls
    // from 2 to 1, and forme rises from 2 to 3, held by the local pointer, source and cible.
    cible = source;
    EXPECT_EQ(autreForme.use_count(), 1);
    EXPECT_EQ(forme.use_count(), 3);
    EXPECT_EQ(cible.InfoFormeDico().get(), source.InfoFormeDico().get());
    cible.MetsDebut(1);
    EXPECT_EQ(source.DonneDebut(), 5);
    // Self-assignment keeps everything.
    MotResultatImplNeutre &meme = cible;
    // An assignment that cleared the target before copying would lose the word and the form here;
    // the count of 3 shows that the share is neither dropped nor doubled.
    cible = meme;
    EXPECT_EQ(cible.ChaineMot(), UniChaine(u"reportes"));
    EXPECT_EQ(forme.use_count(), 3);
}

TEST(MotResultatImplMembres, EngineDefaultsOfTheBase)
{
    MotResultatImplNeutre const m = Complet(Forme());
    EXPECT_EQ(m.DonneCategCombi(), 5);
    for (UniChaine const &texte : {m.ChaineCategInterne(), m.ChaineChLex(), m.DonneCategPourBDCombis(),
                                   m.DonneDescrSensCombiInterne(), m.LexieAvecIndiceEtCateg()})
        EXPECT_TRUE(texte.EstVide());
    UniChaineFormatee const descr = m.DonneDescrSensCombi();
    EXPECT_EQ(descr.Longueur(), 0);
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    EXPECT_TRUE(m.DonneArticlesGuides(contexte).EstVide());
    EXPECT_TRUE(m.DonneMotsHomophones(nullptr).empty());

    // The synonym's form is only looked at, then released with the caller's holder.
    auto forme = Forme();
    EXPECT_FALSE(m.SynonymeInadequatPourMot(forme, true));
    EXPECT_EQ(forme.use_count(), 1);

    // In these rows the inflection number alone decides: 0 gives false and another number true,
    // whether the form is given or empty.
    struct Cas {
        uint16_t noFlexion;
        char16_t const *forme;
        bool attendu;
    } const cas[] = {{0, u"porte", false}, {0, u"", false}, {1, u"porte", true}, {7, u"", true}};
    for (Cas const &c : cas)
        EXPECT_EQ(m.FlexionOKPourAlertePerso(c.noFlexion, nbk::ChaineN(c.forme)), c.attendu) << c.noFlexion;
}

TEST(MotResultatAmbiMembres, ConstructorDefaults)
{
    // The hyphen in "re-port" does not make a prefix: with no affix lengths among its arguments,
    // the constructor keeps the whole text as the part without affixes.
    MotResultatAmbi const m(UniChaine(u"re-port"), UniChaine(u"?"), UniChaine(u"t"), 0x4, kMotResJoker, 2);
    EXPECT_EQ(m.ChaineMotSansAffixes(), UniChaine(u"re-port"));
    EXPECT_TRUE(m.Prefixe().EstVide());
    EXPECT_TRUE(m.Suffixe().EstVide());
    EXPECT_TRUE(m.Terminaison().EstVide());
    EXPECT_EQ(m.ChaineCateg(), UniChaine(u"?"));
    EXPECT_EQ(m.ChaineCategPourTri(), UniChaine(u"t"));
    EXPECT_EQ(m.NoCateg(), 0);
    EXPECT_TRUE(m.NosFlexions().EstVide());
    EXPECT_EQ(m.MasqueFormat(), 0x4u);
    EXPECT_EQ(m.DonneDebut(), 0);
    EXPECT_EQ(m.DonneFin(), 0);
    EXPECT_EQ(m.NoMot(), 0);
    EXPECT_EQ(m.NoMotRepresentant(), 0);
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.DonneTypeMot(), kMotResJoker);
    EXPECT_TRUE(m.IdentDico().EstVide());
    EXPECT_EQ(m.InfoFormeDico(), nullptr);
    EXPECT_EQ(m.DonneLangues(), 2u);
    // No dictionary word behind it.
    EXPECT_TRUE(m.DonneMotsHomophones(nullptr).empty());
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    EXPECT_EQ(m.DonneFlexionsVariantes(contexte), nullptr);
    EXPECT_EQ(m.DonneFreqTotaleDuMot(), -1);
    EXPECT_TRUE(m.DonneCategPourEntreposageExterne().EstVide());
}

TEST(MotResultatAmbiMembres, LanguageIsTheLowestOfBitsZeroToThree)
{
    // The rows are bit sets: 0xA is bits 1 and 3, and the lower one gives Francais; 0x14 is bits 2
    // and 4, which gives Anglais. Bit 4 by itself, 0x10, lies outside the range looked at, and a
    // set with nothing usable gives Invalide.
    struct Cas {
        uint32_t langues;
        eLangue attendu;
    } const cas[] = {
        {0, eLangue::Invalide},  {0x1, eLangue::Invalide}, {0xA, eLangue::Francais},
        {0x4, eLangue::Anglais}, {0x8, eLangue::Autre},    {0x10, eLangue::Invalide},
        {0x14, eLangue::Anglais},
    };
    for (Cas const &c : cas) {
        MotResultatAmbi const m(UniChaine(u"x"), UniChaine(), UniChaine(), 0, kMotResNormal, c.langues);
        EXPECT_EQ(m.DonneLangue(), c.attendu) << c.langues;
    }
}

TEST(MotResultatAmbiMembres, CloneStartsAgainFromTheConstructor)
{
    AmbiReglable source(UniChaine(u"mot"), UniChaine(u"c"), UniChaine(u"ct"), 0x300, kMotResMultimot, 6);
    source.MetsDebut(3);
    source.MetsFin(9);
    source.MetsNumeros(40, 41, 8);
    // The position, numbers and inflections set here are not constructor arguments, which is why
    // the clone is expected without them.
    source.NosFlexionsModifiables().Ajoute(2);

    std::unique_ptr<InterfaceRovavo_MotResultat> const clone = source.Clone_unique_ptr();
    auto const &c = dynamic_cast<MotResultatAmbi const &>(*clone);
    // The clone is of the base class: AmbiReglable does not override the cloning, which makes a
    // plain MotResultatAmbi.
    EXPECT_EQ(dynamic_cast<AmbiReglable const *>(&c), nullptr);
    EXPECT_EQ(c.ChaineMot(), UniChaine(u"mot"));
    EXPECT_EQ(c.ChaineCateg(), UniChaine(u"c"));
    EXPECT_EQ(c.ChaineCategPourTri(), UniChaine(u"ct"));
    EXPECT_EQ(c.MasqueFormat(), 0x300u);
    EXPECT_EQ(c.DonneTypeMot(), kMotResMultimot);
    EXPECT_EQ(c.DonneLangues(), 6u);
    EXPECT_EQ(c.DonneDebut(), 0);
    EXPECT_EQ(c.DonneFin(), 0);
    EXPECT_EQ(c.NoMot(), 0);
    EXPECT_EQ(c.NoMotRepresentant(), 0);
    EXPECT_EQ(c.NoCateg(), 0);
    EXPECT_EQ(c.NoInsertion(), -1);
    EXPECT_TRUE(c.NosFlexions().EstVide());

    // A plain copy keeps them.
    MotResultatAmbi const copie(source);
    // Copy construction keeps the fields, even from the derived object, so code that needs the
    // position and numbers has to copy rather than clone.
    EXPECT_EQ(copie.NoMot(), 40);
    EXPECT_EQ(copie.DonneDebut(), 3);
    EXPECT_EQ(copie.NosFlexions().Taille(), 1u);
}

} // namespace
