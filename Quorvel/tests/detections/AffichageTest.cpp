// The sentence display on the staged modules: placement, text runs and their
// states before and after the analysis, the separator, the position
// conversions (with a property test), shifting, and the hand-over of the
// analysis from the engine's worker threads.

#include <climits>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

using essais_affichages::CorrectionEssai;

std::u16string const kDeuxParagraphes = u"Le chat dort sur le tapis. Il pleut depuis ce matin.\n\nUn autre paragraphe "
                                         u"commence ici.\nEt une ligne de plus.";

class AffichageEssais : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

TEST_F(AffichageEssais, ValeursInitiales)
{
    CorrectionEssai c({u"Une phrase."});
    ASSERT_EQ(c.Nb(), 1);
    Affichage *a = c.A(0);
    EXPECT_EQ(a->DonneEtats(), 0u);
    EXPECT_EQ(a->DonneDebutDansTexte(), -1);
    EXPECT_EQ(a->DonneDebutDansTexteSynchro(), -1);
    EXPECT_EQ(a->rangAffiche, -1);
    EXPECT_EQ(a->rangDansDocument, -1);
    EXPECT_FALSE(a->EstAnalysee());
    EXPECT_FALSE(a->AAnalyse());
    EXPECT_EQ(a->DonnePhrase()->DonneInfo(), a);
    // Without an analysis: one word per item, no item to walk, no record.
    EXPECT_EQ(a->DonneNbMots(0), 1);
    int item = -1;
    EXPECT_FALSE(a->DonneItemSuivant(item, false));
    EXPECT_EQ(a->DonneJeton(0), nullptr);
    EXPECT_EQ(a->DonneSouligne(0), nullptr);
}

TEST_F(AffichageEssais, TexteEtEtatsAvantEtApresAnalyse)
{
    CorrectionEssai c({kDeuxParagraphes, u"Une seconde zone."});
    ASSERT_GE(c.Nb(), 4);
    c.Affiche(false);
    // The window holds every sentence with its breaks, breaks as "\r".
    EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());
    EXPECT_FALSE(c.fenetre.Texte().contains(QLatin1Char('\n')));
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(a->DonneDebutDansTexte(), a->DonneDebutBloc() + a->DonneNbRCDevant());
        EXPECT_EQ(c.fenetre.Texte().mid(a->DonneDebutDansTexte(), a->DonneLongueurTexte()),
                  QString(a->DonneTexteAffiche()));
    }
    // The first sentence has no breaks before it; the zone change gives some
    // and a separator flag.
    EXPECT_EQ(c.A(0)->DonneNbRCDevant(), 0);
    Affichage *zone2 = c.A(c.Nb() - 1);
    EXPECT_GE(zone2->DonneNbRCDevant(), 2);
    EXPECT_NE(zone2->DonneEtats() & Affichage::kAvecSeparateur, 0u);
    EXPECT_NE(zone2->DonneEtats() & Affichage::kVraiDebutDeParagraphe, 0u);
    // Before the analysis: each sentence and its final breaks one run of state 3
    // (the leading breaks are plain text).
    for (auto const &[etat, texte] : c.fenetre.Passages())
        if (texte.count(QLatin1Char('\r')) != texte.size()) {
            EXPECT_EQ(etat, Affichage::kEtatPasAnalyse) << texte.toStdString();
        }

    c.Analyse();
    EXPECT_EQ(c.PrendsLesAnalyses(), c.Nb());
    EXPECT_EQ(c.PrendsLesAnalyses(), 0) << "taken up once";
    for (int i = 0; i < c.Nb(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(c.A(i)->EstAnalysee());
        EXPECT_TRUE(c.A(i)->AAnalyse());
        EXPECT_GT(c.A(i)->DonneNbJetons(), 0);
    }
    // Taken up, the states are applied again without new text: no run is left
    // not analysed, the text is unchanged.
    EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());
    for (auto const &[etat, texte] : c.fenetre.Passages())
        EXPECT_NE(etat, Affichage::kEtatPasAnalyse) << texte.toStdString();
    // The separator of the second zone sits on the break before it.
    std::vector<int> const separateurs = c.fenetre.PositionsSeparateurs();
    ASSERT_EQ(separateurs.size(), 1u);
    EXPECT_EQ(separateurs[0], zone2->DonneDebutDansTexte() - 1);
    EXPECT_TRUE(c.fenetre.ARecu(QStringLiteral("IntervalleAnalyse")));
}

TEST_F(AffichageEssais, EtatsSelonZoneVisible)
{
    struct Cas {
        char const *nom;
        int debut, fin;
        int etat;
    };
    Cas const cas[] = {
        {"zone sur la phrase", 0, 1000, Affichage::kEtatNormal},
        {"zone avant la phrase", 0, 0, Affichage::kEtatPasAnalyse},
        {"zone apres la phrase", 500, 1000, Affichage::kEtatPasAnalyse},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({u"Le chien court dans le parc."});
        c.fenetre.MetsZoneVisible(k.debut, k.fin);
        c.Affiche(true);
        auto const passages = c.fenetre.Passages();
        ASSERT_EQ(passages.size(), 1u);
        EXPECT_EQ(passages[0].first, k.etat);
    }
}

TEST_F(AffichageEssais, ChaineRCPourChaqueNombre)
{
    struct Cas {
        int n;
        std::u16string attendu;
    };
    // Four breaks or more give their breaks too: a count the window did not
    // receive would shift every position of the sentence.
    Cas const cas[] = {{-1, u""}, {0, u""}, {1, u"\r"}, {3, u"\r\r\r"}, {4, u"\r\r\r\r"}, {5, u"\r\r\r\r\r"}};
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(Affichage::ChaineRC(k.n).Texte(), k.attendu);
    }
}

TEST_F(AffichageEssais, ConversionsAuxBornes)
{
    // A sentence of a second zone has breaks before it, the first sentence
    // final breaks after it.
    CorrectionEssai c({u"Premier paragraphe ici.\n\n", u"Deuxième phrase, mot final."});
    ASSERT_EQ(c.Nb(), 2);
    c.AfficheEtAnalyse();
    Affichage *a = c.A(1);
    int const debut = a->DonneDebutDansTexte();
    int const lg = a->DonneLongueurTexte();
    int const rcDevant = a->DonneNbRCDevant();
    int const rcFinaux = a->DonneNbRCFinaux();
    ASSERT_GT(rcDevant, 0);
    int const debutDoc = a->DonnePhrase()->DonneDebutPhDsTexteur();
    int const finDoc = a->ConvertisPositionVersTexteur(debut + lg, false);
    struct Cas {
        char const *nom;
        int position;
        bool debutDemande;
        int attendu;
    };
    Cas const cas[] = {
        {"premier caractere", debut, true, debutDoc},
        {"dans les RC de tete", debut - rcDevant, true, debutDoc},
        {"fin du texte", debut + lg, false, finDoc},
        {"dans les RC finaux", debut + lg + rcFinaux, false, finDoc + rcFinaux},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(a->ConvertisPositionVersTexteur(k.position, k.debutDemande), k.attendu);
    }
    for (int horsBloc : {debut - rcDevant - 1, debut + lg + rcFinaux + 1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(horsBloc);
        EXPECT_THROW(a->ConvertisPositionVersTexteur(horsBloc, true), nbk::exceptions::IndexHorsBorne);
    }
    // The document range of the last word reads that word in the source.
    int dernier = -1;
    for (int j = 0; j < a->DonneNbJetons(); ++j)
        if (QString(a->DonneTexteJetons(j, j)) == QStringLiteral("final"))
            dernier = j;
    ASSERT_GE(dernier, 0);
    int d = 0, f = 0;
    a->DonneBornesJetons(dernier, dernier, d, f);
    EXPECT_EQ(c.fenetre.Texte().mid(d, f - d), QStringLiteral("final"));
    std::u16string const source = u"Deuxième phrase, mot final.";
    int const dd = a->ConvertisPositionVersTexteur(d, true);
    int const fd = a->ConvertisPositionVersTexteur(f, false);
    ASSERT_GE(dd, 0);
    ASSERT_LE(fd, static_cast<int>(source.size()));
    EXPECT_EQ(source.substr(static_cast<std::size_t>(dd), static_cast<std::size_t>(fd - dd)), u"final");
}

// Every offset inside the block converts to the sentence's own document
// offset (the source text keeps its characters: the conversion is the offset
// itself, past the end the excess added) and converts back; every offset
// outside throws. Driven by random block starts and shifts over sentences with
// different break counts.
TEST_F(AffichageEssais, ProprieteConversions)
{
    CorrectionEssai c({u"Un. Deux trois.\nQuatre.\n\nCinq six sept.", u"Huit neuf.", u"Dix."});
    c.AfficheEtAnalyse();
    std::mt19937 alea(20261220);
    std::uniform_int_distribution<int> blocs(0, 1'000'000);
    std::uniform_int_distribution<int> decalages(-500, 500);
    for (int tour = 0; tour < 200; ++tour) {
        Affichage *a = c.A(tour % c.Nb());
        a->MetsDebutBloc(blocs(alea));
        a->Decale(decalages(alea), tour % 3 == 0);
        c.ctrl.modificationEnAttente = tour % 3 == 0;
        int const debut = a->DonneDebutCourant();
        int const lg = a->DonneLongueurTexte();
        int const avant = a->DonneNbRCDevant();
        int const apres = a->DonneNbRCFinaux();
        int const debutDoc = a->DonnePhrase()->DonneDebutPhDsTexteur();
        for (int offset = -avant - 3; offset <= lg + apres + 3; ++offset) {
            bool const dedans = offset >= -avant && offset <= lg + apres;
            if (!dedans) {
                EXPECT_THROW(a->ConvertisPositionVersTexteur(debut + offset, offset % 2 == 0),
                             nbk::exceptions::IndexHorsBorne)
                    << offset;
                continue;
            }
            int const doc = a->ConvertisPositionVersTexteur(debut + offset, offset % 2 == 0);
            EXPECT_EQ(doc - debutDoc, std::max(offset, 0)) << "tour " << tour << " offset " << offset;
            if (offset >= 0) {
                EXPECT_EQ(doc - debutDoc + debut, debut + offset) << "retour";
            }
        }
    }
    c.ctrl.modificationEnAttente = false;
}

TEST_F(AffichageEssais, DecaleAvecEtSansEditionLocale)
{
    CorrectionEssai c({u"Une phrase courte."});
    Affichage *a = c.A(0);
    a->MetsDebutBloc(10);
    struct Cas {
        char const *nom;
        int delta;
        bool locale;
        int bloc, debut, synchro;
    };
    int const rc = a->DonneNbRCDevant();
    Cas const cas[] = {
        {"edition locale: la synchro reste", 5, true, 15, 15 + rc, 10 + rc},
        {"ecriture dans le document: tout suit", -3, false, 12, 12 + rc, 7 + rc},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        a->Decale(k.delta, k.locale);
        EXPECT_EQ(a->DonneDebutBloc(), k.bloc);
        EXPECT_EQ(a->DonneDebutDansTexte(), k.debut);
        EXPECT_EQ(a->DonneDebutDansTexteSynchro(), k.synchro);
        EXPECT_EQ(a->DonnePhrase()->DonneDebutPhDsCorrecteur(), k.debut);
    }
    // While an edit waits, window positions count from the synchronised start.
    c.ctrl.modificationEnAttente = true;
    EXPECT_EQ(a->DonneDebutCourant(), 7 + rc);
    c.ctrl.modificationEnAttente = false;
    EXPECT_EQ(a->DonneDebutCourant(), 12 + rc);
}

// Moving a run of displays at once leaves every display, inside the run and
// around it, where moving them one by one leaves it; runs shorter and longer
// than the look-ahead the run uses, at either end of the list.
TEST_F(AffichageEssais, DecalePlusieursCommeUnParUn)
{
    std::u16string texte;
    for (int i = 0; i < 24; ++i)
        texte += u"Phrase numéro " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" du texte. ";
    struct Cas {
        char const *nom;
        int debut, fin, delta;
        bool locale;
    };
    Cas const cas[] = {
        {"vide", 5, 5, 7, true},          {"un seul", 0, 1, 3, true},
        {"plus court que l'avance", 2, 6, -2, false}, {"juste l'avance", 10, 19, 11, true},
        {"jusqu'au dernier", 3, -1, 1, true},        {"tout", 0, -1, -4, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai ensemble({texte});
        CorrectionEssai unParUn({texte});
        ensemble.Affiche(false);
        unParUn.Affiche(false);
        ASSERT_EQ(ensemble.Nb(), unParUn.Nb());
        ASSERT_GE(ensemble.Nb(), 20);
        int const fin = k.fin < 0 ? ensemble.Nb() : k.fin;
        std::vector<Affichage *> run;
        for (int i = k.debut; i < fin; ++i)
            run.push_back(ensemble.A(i));
        Affichage::DecalePlusieurs(run.data(), run.data() + run.size(), k.delta, k.locale);
        for (int i = k.debut; i < fin; ++i)
            unParUn.A(i)->Decale(k.delta, k.locale);
        for (int i = 0; i < ensemble.Nb(); ++i) {
            SCOPED_TRACE(i);
            Affichage const *a = ensemble.A(i);
            Affichage const *b = unParUn.A(i);
            EXPECT_EQ(a->DonneDebutBloc(), b->DonneDebutBloc());
            EXPECT_EQ(a->DonneDebutDansTexte(), b->DonneDebutDansTexte());
            EXPECT_EQ(a->DonneDebutDansTexteSynchro(), b->DonneDebutDansTexteSynchro());
            EXPECT_EQ(a->DonnePhrase()->DonneDebutPhDsCorrecteur(), b->DonnePhrase()->DonneDebutPhDsCorrecteur());
            EXPECT_EQ(a->DonneEtats(), b->DonneEtats());
        }
    }
}

TEST_F(AffichageEssais, MarqueModifieeEtVoisins)
{
    CorrectionEssai c({u"Une phrase. Une autre."});
    ASSERT_EQ(c.Nb(), 2);
    c.Affiche(false);
    bool change = false;
    c.A(0)->MarqueModifiee(change);
    EXPECT_TRUE(change);
    EXPECT_NE(c.A(0)->DonneEtats() & Affichage::kModifiee, 0u);
    change = false;
    c.A(0)->MarqueModifiee(change);
    EXPECT_FALSE(change) << "only the first time";
    EXPECT_EQ(c.A(0)->DonneAffichageSuivant(), c.A(1));
    EXPECT_EQ(c.A(1)->DonneAffichageSuivant(), nullptr);
    EXPECT_EQ(c.A(0)->DonneAffichageSuivantDansListe(), c.A(1));
    EXPECT_EQ(c.A(1)->DonneAffichageSuivantDansListe(), nullptr);
}

TEST_F(AffichageEssais, SeparateurRetireSansLeBit)
{
    CorrectionEssai c({u"Zone un.", u"Zone deux."});
    ASSERT_EQ(c.Nb(), 2);
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.fenetre.NbSeparateursVivants(), 1);
    c.A(1)->MetsEtat(Affichage::kAvecSeparateur, false);
    c.A(1)->ActualiseSeparateur();
    EXPECT_EQ(c.fenetre.NbSeparateursVivants(), 0);
    EXPECT_EQ(c.A(1)->DonneSeparateur(), nullptr);
}

// Sentences delivered by the engine's worker threads while the GUI thread
// takes displays up: the worker only stores the result; the records and
// underlines are made on the GUI thread.
TEST_F(AffichageEssais, LivraisonDepuisLesFils)
{
    std::u16string texte;
    for (int i = 0; i < 40; ++i)
        texte += u"Le chein dort sur le tapis numéro " + std::u16string(1, char16_t(u'a' + i % 26)) + u". ";
    CorrectionEssai c({texte});
    c.Affiche(false);
    c.moteur->DemarreLAnalyse();
    int prises = 0;
    for (int tour = 0; tour < 20000 && prises < c.Nb(); ++tour) {
        prises += c.PrendsLesAnalyses();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    c.moteur->AnalyseEtAttendsFin(0);
    prises += c.PrendsLesAnalyses();
    EXPECT_EQ(prises, c.Nb());
    for (int i = 0; i < c.Nb(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.A(i)->EstAnalysee());
        EXPECT_FALSE(c.A(i)->DonneJetons().empty()) << "the misspelling has its record";
    }
    EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());
}

} // namespace

namespace {

// Texts the engine hands over as they are: each is shown whole, its states
// applied, and every position of its blocks converts or throws, never reads
// outside the sentence.
TEST_F(AffichageEssais, TextesDifficiles)
{
    std::u16string nul = u"Un NUL ici. Et là.";
    nul[6] = u'\0';
    std::u16string seul = u"Un demi ";
    seul += char16_t(0xD800);
    seul += u" caractère.";
    std::u16string long_;
    for (int i = 0; i < 25000; ++i)
        long_ += u"mot ";
    struct Cas {
        char const *nom;
        std::u16string texte;
    };
    Cas const cas[] = {
        {"vide", u""},
        {"un jeton", u"a"},
        {"que des sauts de ligne", u"\n\n\n\n\n"},
        {"NUL", nul},
        {"surrogat seul", seul},
        {"phrase de 100000 caracteres sans point", long_},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({k.texte, u"Fin."});
        c.AfficheEtAnalyse();
        EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());
        for (int i = 0; i < c.Nb(); ++i) {
            Affichage *a = c.A(i);
            int const debut = a->DonneDebutDansTexte();
            for (int p = debut - a->DonneNbRCDevant() - 1; p <= debut + a->DonneLongueurTexte() + a->DonneNbRCFinaux() + 1;
                 p += 7) {
                try {
                    (void)a->ConvertisPositionVersTexteur(p, true);
                } catch (nbk::exceptions::IndexHorsBorne const &) {
                }
            }
            int jeton = -1;
            bool rupture = false;
            while (a->ChercheJetonSuivantADetection(jeton, rupture, true))
                ASSERT_NE(a->DonneAffichageJeton(jeton), nullptr);
            EXPECT_EQ(a->DonneTexteJetons(5, 2), UniChaine()) << "reversed range";
        }
    }
}

} // namespace
