#include "libparlance/corrector/Segment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SegmentFactice : public Segment {
public:
    SegmentFactice(eTypeSegment type, eTypeIntron intron = eTypeIntronAucun)
        : Segment(nullptr, 0, 10, type, eNiveauIntron{}, intron, false)
    {
    }
    char16_t dernier = 0;
    char16_t avant = 0;
    char16_t DonneDernierCar() const override { return dernier; }
    char16_t DonneCarAvant() const override { return avant; }
    nbk::ChaineN DonneTexteExcluantFilles() const override { return {}; }
    bool EstNonLatin() const override { return false; }
    bool EstUnSeulMotEntreParentheses() const override { return false; }
    bool DonneContextePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &) const override { return false; }

    void AjouteIntervalle(int32_t debut_, int32_t fin_)
    {
        intervalles.add(boost::icl::interval<int32_t>::right_open(debut_, fin_));
    }
    void AbsorbeEtranger(int32_t debut_, int32_t fin_)
    {
        etrangersAbsorbes.add(boost::icl::interval<int32_t>::right_open(debut_, fin_));
    }
    void MetsMere(Segment *m) { mere = m; }
    void MetsLangue(eLangue l) { langue = l; }
};

TEST(Segment, KindsOfSegment)
{
    struct Cas {
        char const *nom;
        eTypeSegment type;
        eTypeIntron intron;
        bool racine, introns, intronsOuItalique, pointVirgule, parentheses, guillemets, sansGuillemets;
    };
    Cas const cas[] = {
        {"root", eTypeSegmentRacine, eTypeIntronParentheses, true, false, false, false, false, false, false},
        {"parentheses", eTypeSegmentEntreIntrons, eTypeIntronParentheses, false, true, true, false, true, false, true},
        {"double quotes", eTypeSegmentEntreIntrons, eTypeIntronGuillemetsDoubles, false, true, true, false, false, true,
         false},
        {"single quotes", eTypeSegmentEntreIntrons, eTypeIntronGuillemetsSimples, false, true, true, false, false, true,
         false},
        {"italics", eTypeSegmentItalique, eTypeIntronAucun, false, false, true, false, false, false, false},
        {"semicolon", eTypeSegmentPointVirgule, eTypeIntronAucun, false, false, false, true, false, false, false},
    };
    for (Cas const &c : cas) {
        SegmentFactice s(c.type, c.intron);
        EXPECT_EQ(s.EstRacine(), c.racine) << c.nom;
        EXPECT_EQ(s.EstEntreIntrons(), c.introns) << c.nom;
        EXPECT_EQ(s.EstEntreIntronsOuItalique(), c.intronsOuItalique) << c.nom;
        EXPECT_EQ(s.EstSepareParPointVirgule(), c.pointVirgule) << c.nom;
        EXPECT_EQ(s.EstEntreParentheses(), c.parentheses) << c.nom;
        EXPECT_EQ(s.EstEntreGuillemets(), c.guillemets) << c.nom;
        EXPECT_EQ(s.EstEntreIntronsSaufGuillemets(), c.sansGuillemets) << c.nom;
    }
}

TEST(Segment, DefaultsIndependenceAndLanguageOfTheMother)
{
    SegmentFactice racine(eTypeSegmentRacine);
    EXPECT_TRUE(racine.EstASupprimer());
    EXPECT_FALSE(racine.EstInactif());
    EXPECT_FALSE(racine.DonneTonVexant());
    EXPECT_EQ(racine.DonneMere(), nullptr);
    EXPECT_EQ(racine.DonneResAnalyse(), nullptr);
    EXPECT_EQ(racine.DonneResultatMotsManquants().Capacite(), 16u);
    EXPECT_FALSE(racine.MemeLangueQueMere());
    racine.MetsIndependance(eIndependanceInactif);
    EXPECT_TRUE(racine.EstInactif());
    racine.MetsTonVexant(true);
    EXPECT_TRUE(racine.DonneTonVexant());

    SegmentFactice fille(eTypeSegmentEntreIntrons, eTypeIntronParentheses);
    fille.MetsMere(&racine);
    EXPECT_TRUE(fille.MemeLangueQueMere());
    fille.MetsLangue(eLangue::Anglais);
    EXPECT_FALSE(fille.MemeLangueQueMere());
    racine.MetsLangue(eLangue::Anglais);
    EXPECT_TRUE(fille.MemeLangueQueMere());
}

TEST(Segment, ACopyKeepsItsOwnIntervalsAndShareThePointers)
{
    SegmentFactice source(eTypeSegmentEntreIntrons, eTypeIntronParentheses);
    SegmentFactice mere(eTypeSegmentRacine);
    source.MetsMere(&mere);
    source.AjouteIntervalle(2, 5);
    source.AbsorbeEtranger(3, 4);
    nbk::ListeT<AnalyseNeuronale::Jeton> jetons;
    jetons.Ajoute(AnalyseNeuronale::Jeton(1, 2, 0, nbk::ChaineN(u"le")));
    source.MetsResultatMotsManquants(std::move(jetons));

    SegmentFactice copie(source);
    copie.AjouteIntervalle(7, 9);
    EXPECT_EQ(std::vector<int32_t>(source.begin(), source.end()), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(std::vector<int32_t>(copie.begin(), copie.end()), (std::vector<int32_t>{2, 3, 4, 7, 8}));
    EXPECT_EQ(std::distance(copie.beginIntervalles(), copie.endIntervalles()), 2);
    EXPECT_EQ(std::distance(copie.beginIntervallesLangueEtrangereAbsorbes(),
                            copie.endIntervallesLangueEtrangereAbsorbes()),
              1);
    EXPECT_EQ(copie.DonneMere(), &mere);
    EXPECT_EQ(copie.DonneResultatMotsManquants().size(), 1u);
    EXPECT_FALSE(copie.EstASupprimer());

    SegmentFactice assigne(eTypeSegmentRacine);
    assigne = copie;
    assigne.AjouteIntervalle(20, 21);
    EXPECT_EQ(std::distance(copie.beginIntervalles(), copie.endIntervalles()), 2);
    EXPECT_TRUE(assigne.EstEntreParentheses());

    source.MetsResultatMotsManquants(nbk::ListeT<AnalyseNeuronale::Jeton>());
    EXPECT_EQ(source.DonneResultatMotsManquants().size(), 0u);
    EXPECT_EQ(copie.DonneResultatMotsManquants().size(), 1u);
}

TEST(Segment, CharactersAroundTheSegment)
{
    struct Cas {
        char16_t avant, dernier;
        bool precedeDeuxPoints, precedePointVirgule, deuxPoints, point, exclam, interro, pointVirgule;
    };
    Cas const cas[] = {
        {u':', u'.', true, false, false, true, false, false, false},
        {u';', u'!', false, true, false, false, true, false, false},
        {u'(', u'?', false, false, false, false, false, true, false},
        {u' ', u':', false, false, true, false, false, false, false},
        {u'a', u';', false, false, false, false, false, false, true},
    };
    for (Cas const &c : cas) {
        SegmentFactice s(eTypeSegmentEntreIntrons, eTypeIntronParentheses);
        s.avant = c.avant;
        s.dernier = c.dernier;
        EXPECT_EQ(s.EstPrecedeDeDeuxPoints(), c.precedeDeuxPoints);
        EXPECT_EQ(s.EstPrecedeDePointVirgule(), c.precedePointVirgule);
        EXPECT_EQ(s.FinitParDeuxPoints(), c.deuxPoints);
        EXPECT_EQ(s.FinitParPoint(), c.point);
        EXPECT_EQ(s.FinitParPointDExclam(), c.exclam);
        EXPECT_EQ(s.FinitParPointDInterrogation(), c.interro);
        EXPECT_EQ(s.FinitParPointVirgule(), c.pointVirgule);
    }
}

} // namespace
