// The stored form of the words-prism words (version, encoded fragment, coarse
// category code) through a controller and a lexical interface of the test,
// hand-made and damaged records, the category codes and the equivalence of
// conjugation options.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using Octets = std::vector<uint8_t>;

// A dictionary result named by its fragment "<ident>:<number>:<category>".
class MotResultatCode : public fixture::MotResultatNeutre {
public:
    MotResultatCode(nbk::ChaineN ident, int32_t no, int32_t categ, eLangue langue)
        : ident(std::move(ident)), no(no), categ(categ), langue(langue)
    {
    }
    nbk::ChaineN IdentDico() const override { return ident; }
    int32_t NoMot() const override { return no; }
    int32_t NoCateg() const override { return categ; }
    eLangue DonneLangue() const override { return langue; }
    UniChaine DonneFragmentEncoday(bool) const override
    {
        QString const texte = QString(UniChaine(ident)) + QStringLiteral(":%1:%2").arg(no).arg(categ);
        return UniChaine(texte.toStdU16String());
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatCode(*this); }

    nbk::ChaineN ident;
    int32_t no, categ;
    eLangue langue;
};

class RovavoCodes : public fixture::InterfaceRovavoNeutre {
public:
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                bool drapeau1, bool drapeau2) override
    {
        appels.push_back({fragment, texte == nullptr, drapeau1, drapeau2});
        QStringList const champs = QString(fragment).split(u':');
        if (champs.size() != 3)
            return nullptr;
        return new MotResultatCode(nbk::ChaineN(UniChaine(champs[0].toStdU16String())), champs[1].toInt(),
                                   champs[2].toInt(), eLangue::Francais);
    }
    struct Appel {
        UniChaine fragment;
        bool sansContexte, drapeau1, drapeau2;
    };
    std::vector<Appel> appels;
};

// The words' results from their fields, and persistent identifiers.
class CtrlCodes : public fixture::FauxCtrlCorr {
public:
    using FauxCtrlCorr::FauxCtrlCorr;
    InterfaceRovavo_MotResultat *DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot) override
    {
        auto const *m = dynamic_cast<MotPourPrismeMotsImpl const *>(mot);
        if (m == nullptr || m->EstInvalide())
            return nullptr;
        return new MotResultatCode(m->DonneIdentDico(), m->NoMot(), m->Categ(), m->Langue());
    }
    char16_t const *DonneIdentDicoPersistant(nbk::ChaineN const &ident) override
    {
        if (ident == rdico::kIdentDicoQuorvelFR)
            return rdico::kIdentDicoQuorvelFR.PreteUniCString();
        auto it = identifiants.try_emplace(std::u16string(ident.Prete())).first;
        return it->first.c_str();
    }
    std::map<std::u16string, int> identifiants;
};

Octets OctetsDe(nbk::TamponMemoire const &t)
{
    unsigned char const *p = t.PreteDonneesBrutes();
    return Octets(p, p + t.Taille());
}

class MotPrismeEnregistrement : public testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    CtrlCodes ctrl{contexte};
    RovavoCodes rovavo;
};

TEST_F(MotPrismeEnregistrement, HandMadeRecord)
{
    MotPourPrismeMotsImpl const mot(rdico::kIdentDicoQuorvelFR.PreteUniCString(), eLangue::Francais, 42, 7,
                                    kCategGrossiereVerbe);
    nbk::TamponMemoire t;
    EXPECT_EQ(mot.Ecris(t, &ctrl), 0u);
    // Version 1, the fragment "FR:42:7" (VarElias length 7, UTF-8), code 5.
    EXPECT_EQ(OctetsDe(t), (Octets{1, 0, 0, 0, 0x87, 'F', 'R', ':', '4', '2', ':', '7', 5, 0, 0, 0}));
    t.PositionneAuDebut();
    std::unique_ptr<MotPourPrismeMots> lu(MotPourPrismeMots::Deserialise(t, &rovavo, &ctrl));
    EXPECT_TRUE(t.EstALaFin());
    ASSERT_NE(lu, nullptr);
    EXPECT_TRUE(*lu == mot) << "the identifier is the same interned pointer";
    EXPECT_TRUE(lu->EstMotDuMerlace());
    ASSERT_EQ(rovavo.appels.size(), 1u);
    EXPECT_TRUE(rovavo.appels[0].sansContexte);
    EXPECT_TRUE(rovavo.appels[0].drapeau1);
    EXPECT_FALSE(rovavo.appels[0].drapeau2);

    // A personal dictionary's identifier comes back interned by the controller.
    MotPourPrismeMotsImpl const perso(u"perso", eLangue::Francais, 1000001, 3, kCategGrossiereNomCommun);
    nbk::TamponMemoire p;
    perso.Ecris(p, &ctrl);
    perso.Ecris(p, &ctrl);
    p.PositionneAuDebut();
    std::unique_ptr<MotPourPrismeMots> a(MotPourPrismeMots::Deserialise(p, &rovavo, &ctrl));
    std::unique_ptr<MotPourPrismeMots> b(MotPourPrismeMots::Deserialise(p, &rovavo, &ctrl));
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->DonneIdMot().mot, nbk::ChaineN(u"perso"));
    EXPECT_EQ(a->DonneIdMot().no, 1000001);
    EXPECT_FALSE(static_cast<MotPourPrismeMotsImpl const &>(*a).EstMotInconnu());
}

TEST_F(MotPrismeEnregistrement, WithoutControllerOrResult)
{
    // No controller: an empty fragment, and the word reads back invalid.
    MotPourPrismeMotsImpl const mot(rdico::kIdentDicoQuorvelFR.PreteUniCString(), eLangue::Francais, 42, 7,
                                    kCategGrossiereAucune);
    nbk::TamponMemoire t;
    mot.Ecris(t, nullptr);
    EXPECT_EQ(OctetsDe(t), (Octets{1, 0, 0, 0, 0x80, 1, 0, 0, 0}));
    t.PositionneAuDebut();
    std::unique_ptr<MotPourPrismeMots> lu(MotPourPrismeMots::Deserialise(t, &rovavo, &ctrl));
    EXPECT_TRUE(lu->EstInvalide());
    EXPECT_TRUE(t.EstALaFin());
    EXPECT_TRUE(rovavo.appels.empty());

    // A fragment that names no word: invalid, no error, the stream in step.
    Octets const inconnu{1, 0, 0, 0, 0x83, 'a', 'b', 'c', 3, 0, 0, 0, 1, 0, 0, 0, 0x80, 1, 0, 0, 0};
    nbk::TamponMemoire f;
    f.Mets(inconnu.data(), inconnu.size());
    f.PositionneAuDebut();
    std::unique_ptr<MotPourPrismeMots> x(MotPourPrismeMots::Deserialise(f, &rovavo, &ctrl));
    EXPECT_TRUE(x->EstInvalide());
    std::unique_ptr<MotPourPrismeMots> y(MotPourPrismeMots::Deserialise(f, &rovavo, &ctrl));
    EXPECT_TRUE(f.EstALaFin());
    // Without a lexical interface nothing is resolved either.
    f.PositionneAuDebut();
    std::unique_ptr<MotPourPrismeMots> z(MotPourPrismeMots::Deserialise(f, nullptr, nullptr));
    EXPECT_TRUE(z->EstInvalide());
}

TEST_F(MotPrismeEnregistrement, OtherVersionsAndTruncation)
{
    for (uint8_t version : {0, 2, 0xFF}) {
        SCOPED_TRACE(int(version));
        Octets const octets{version, 0, 0, 0, 0x80, 1, 0, 0, 0};
        nbk::TamponMemoire t;
        t.Mets(octets.data(), octets.size());
        t.PositionneAuDebut();
        // The foundation's error, which every reader of a stored structure catches.
        EXPECT_THROW(MotPourPrismeMots::Deserialise(t, &rovavo, &ctrl), nbk::exceptions::ErreurDeserialisation);
    }
    MotPourPrismeMotsImpl const mot(rdico::kIdentDicoQuorvelFR.PreteUniCString(), eLangue::Francais, 42, 7,
                                    kCategGrossiereVerbe);
    nbk::TamponMemoire t;
    mot.Ecris(t, &ctrl);
    Octets const octets = OctetsDe(t);
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire tronque;
        tronque.Mets(octets.data(), n);
        tronque.PositionneAuDebut();
        EXPECT_THROW(MotPourPrismeMots::Deserialise(tronque, &rovavo, &ctrl), nbk::exceptions::ErreurDeserialisation);
    }
}

TEST(MotPrismeCategories, Codes)
{
    struct Cas {
        int32_t categ;
        int32_t code;
    } const kCas[] = {{0, 1}, {1, 2}, {5, 6}, {6, 7}, {7, 0}, {-1, 0}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.categ);
        EXPECT_EQ(MotPourPrismeMotsImpl::EncodeCategGrossiere(static_cast<eCategGrossiere>(c.categ)), c.code);
    }
    struct Decodage {
        int32_t code;
        eCategGrossiere categ;
    } const kDecodages[] = {{0, kCategGrossiereAucune},    {1, kCategGrossiereAucune}, {2, kCategGrossiereNomPropre},
                            {7, kCategGrossiereAutre},     {8, kCategGrossiereAucune}, {-3, kCategGrossiereAucune}};
    for (Decodage const &d : kDecodages) {
        SCOPED_TRACE(d.code);
        EXPECT_EQ(MotPourPrismeMotsImpl::DecodeCategGrossiere(d.code), d.categ);
    }
}

TEST(MotPrismeOptions, ConjugationOptionsEquivalence)
{
    using Table = nbk::TableTriee<UniChaine, unsigned>;
    UniChaine const cle(u"kOptionConjugaisonEstFormePronominale");
    UniChaine const autre(u"kOptionConjugaisonAuFeminin");
    auto table = [](std::initializer_list<std::pair<UniChaine, unsigned>> valeurs) {
        Table t;
        for (auto const &[k, v] : valeurs)
            t[k] = v;
        return t;
    };
    struct Cas {
        char const *nom;
        Table a, b;
        bool equivalentes;
    } const kCas[] = {
        {"videsToutesDeux", table({}), table({}), true},
        {"sansLaCleQuoiQuIlsTiennent", table({{autre, 1}}), table({{autre, 2}}), true},
        {"videEtSansLaCle", table({}), table({{autre, 2}}), true},
        {"memeValeur", table({{cle, 1}, {autre, 1}}), table({{cle, 1}}), true},
        {"valeursDifferentes", table({{cle, 1}}), table({{cle, 0}}), false},
        {"uneSeule", table({{cle, 0}}), table({}), false},
        {"uneSeuleAutreSens", table({}), table({{cle, 1}}), false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(OptionsSontEquivalentes(c.a, c.b), c.equivalentes);
    }
}

} // namespace
