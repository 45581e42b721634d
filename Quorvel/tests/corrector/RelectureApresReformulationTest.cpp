// After a rephrasing is written into the document, the corrector re-reads it
// in place: the displays after the written range move with the edit and only
// the sentences the range touched are written again in the window. Each row
// compares what that leaves (the window's text, each shown display's place,
// breaks and text) with what a corrector reading the same document afresh
// shows: the two must never differ.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/ComptesStatsEssai.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/ServiceReformulationScripte.h"

namespace {

using soutien_quorvel::EssaiCorrecteurOuvert;
using soutien_quorvel::ServiceReformulationScripte;

QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// Three paragraphs of plain French sentences.
std::u16string const kTexte =
    u"Le chat noir dort sur le tapis du salon. Les enfants jouent dans le jardin depuis le matin. "
    u"La pluie tombe doucement sur les toits de la ville.\n"
    u"Nous partirons demain matin pour la montagne. Le voyage durera environ trois heures. "
    u"Les valises sont presque prêtes dans l’entrée.\n"
    u"Le repas du soir sera servi vers huit heures. Chacun apportera un plat de sa région.";

struct Affiche {
    int debutBloc;
    int debut;
    int longueur;
    int rcDevant;
    int rcFinaux;
    QString texte;
    bool operator==(Affiche const &) const = default;
};

std::ostream &operator<<(std::ostream &os, Affiche const &a)
{
    return os << '[' << a.debutBloc << ' ' << a.debut << '+' << a.longueur << " rc " << a.rcDevant << '/'
              << a.rcFinaux << " \"" << a.texte.toStdString() << "\"]";
}

struct Etat {
    QString fenetre;
    std::vector<Affiche> affichages;
    bool operator==(Etat const &) const = default;
};

class RelectureApresReformulation : public EssaiCorrecteurOuvert {
protected:
    void SetUp() override
    {
        EssaiCorrecteurOuvert::SetUp();
        Ouvre({texte});
        ASSERT_NE(ctrl, nullptr);
        service = std::make_shared<ServiceReformulationScripte>(
            [this](UniChaine const &texte, int) {
                ServiceReformulationScripte::Reponse r;
                QString const t = texte;
                for (auto const &[phrase, propose] : propositions)
                    if (t.trimmed() == phrase)
                        r.candidats.push_back(
                            {nbk::ChaineN((propose + t.mid(t.indexOf(phrase) + phrase.size())).toStdU16String()),
                             0.9});
                return r;
            });
        soutien_quorvel::InstalleReformulation(*ctrl, service);
    }
    void TearDown() override
    {
        EssaiCorrecteurOuvert::TearDown();
        service.reset();
    }

    static Etat Lis(CtrlCorrecteur const &c, soutien_quorvel::FenCorrecteurEnregistreuse const &f)
    {
        Etat e;
        e.fenetre = f.Texte();
        for (Affichage *a : c.affichagesAffiches)
            e.affichages.push_back({a->DonneDebutBloc(), a->DonneDebutDansTexte(), a->DonneLongueurTexte(),
                                    a->DonneNbRCDevant(), a->DonneNbRCFinaux(),
                                    e.fenetre.mid(a->DonneDebutDansTexte(), a->DonneLongueurTexte())});
        return e;
    }

    // The record of that sentence, asked on demand and answered.
    std::shared_ptr<Reformulation> Demande(QString const &phrase)
    {
        int const debut = static_cast<int>(fenetre.Texte().indexOf(phrase));
        EXPECT_GE(debut, 0) << phrase.toStdString();
        IntervallePos const intervalle(debut, debut + static_cast<int>(phrase.size()));
        ctrl->reformulation->ReformuleSurDemande(11, 3, nullptr, intervalle, nullptr);
        EXPECT_TRUE(soutien_quorvel::AttendsReformulations(*ctrl->reformulation, *service));
        for (auto const &r : ctrl->reformulation->DonneResultatsIntervalle(intervalle.debut, intervalle.fin))
            if (r->DonnePropositionCourante() != nullptr)
                return r;
        return nullptr;
    }

    // The state the in-place re-read left, and the one a corrector reading
    // the same document afresh shows: equal.
    void CompareAvecLectureComplete(char const *quand)
    {
        SCOPED_TRACE(quand);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        // Written in place: the window's text was never emptied to be
        // written again whole.
        EXPECT_FALSE(fenetre.Journal().contains(QStringLiteral("SupprimeTexte 0 -1"))) << "the window was rebuilt";
        fenetre.ViderJournal();
        Etat const enPlace = Lis(*ctrl, fenetre);
        soutien_quorvel::AgentTexteurEssai autreAgent({agent->Zone(0).Texte()});
        soutien_quorvel::FenCorrecteurEnregistreuse autreFenetre;
        std::unique_ptr<CtrlCorrecteur> autre =
            soutien_quorvel::CreeCorrecteur(*soutien_quorvel::MoteurCorrecteur::Contexte(), autreFenetre);
        autre->AttacheTexteur(&autreAgent);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*autre));
        Etat const relu = Lis(*autre, autreFenetre);
        soutien_quorvel::DetruisCorrecteur(autre);
        EXPECT_EQ(enPlace.fenetre.toStdU16String(), relu.fenetre.toStdU16String());
        EXPECT_EQ(enPlace.affichages, relu.affichages);
    }

    // What the user sees of the detections: the window's runs of equal
    // text state (underlined errors among them), each shown display's
    // tokens with their error entries, and the totals of the statistics.
    struct Detections {
        std::vector<std::pair<int, QString>> passages;
        std::vector<std::vector<std::pair<int, std::size_t>>> erreurs;
        soutien_quorvel::ComptesStats comptes;
        bool operator==(Detections const &) const = default;
    };

    static Detections LisDetections(CtrlCorrecteur const &c, soutien_quorvel::FenCorrecteurEnregistreuse const &f)
    {
        Detections d;
        d.passages = f.Passages();
        for (Affichage *a : c.affichagesAffiches) {
            std::vector<std::pair<int, std::size_t>> jetons;
            for (int j = 0; j < a->DonneNbJetons(); ++j) {
                std::vector<ErrInfo *> entrees;
                a->DonneErreursJeton(j, entrees, nullptr);
                if (!entrees.empty())
                    jetons.emplace_back(j, entrees.size());
            }
            d.erreurs.push_back(std::move(jetons));
        }
        d.comptes = soutien_quorvel::LisComptes(c.statsTotales, true);
        return d;
    }

    // The detections the in-place re-read left, and those of a corrector
    // reading the same document afresh: equal.
    void CompareDetectionsAvecLectureComplete(char const *quand)
    {
        SCOPED_TRACE(quand);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        Detections const enPlace = LisDetections(*ctrl, fenetre);
        soutien_quorvel::AgentTexteurEssai autreAgent({agent->Zone(0).Texte()});
        soutien_quorvel::FenCorrecteurEnregistreuse autreFenetre;
        std::unique_ptr<CtrlCorrecteur> autre =
            soutien_quorvel::CreeCorrecteur(*soutien_quorvel::MoteurCorrecteur::Contexte(), autreFenetre);
        autre->AttacheTexteur(&autreAgent);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*autre));
        Detections const relu = LisDetections(*autre, autreFenetre);
        soutien_quorvel::DetruisCorrecteur(autre);
        EXPECT_EQ(enPlace.passages.size(), relu.passages.size());
        for (std::size_t i = 0; i < std::min(enPlace.passages.size(), relu.passages.size()); ++i)
            EXPECT_EQ(enPlace.passages[i], relu.passages[i])
                << i << " \"" << enPlace.passages[i].second.toStdString() << "\" / \""
                << relu.passages[i].second.toStdString() << '"';
        EXPECT_EQ(enPlace.erreurs, relu.erreurs);
        EXPECT_TRUE(enPlace.comptes == relu.comptes)
            << "errors " << enPlace.comptes.erreurs << " / " << relu.comptes.erreurs << ", paragraphs "
            << enPlace.comptes.paragraphes << " / " << relu.comptes.paragraphes;
    }

    std::u16string texte = kTexte;
    std::vector<std::pair<QString, QString>> propositions;
    std::shared_ptr<ServiceReformulationScripte> service;
};

TEST_F(RelectureApresReformulation, LesAffichagesSontCeuxDUneLectureComplete)
{
    struct Cas {
        char const *nom;
        QString phrase;
        QString propose;
        // Something else of the document changed behind the corrector first,
        // after the sentence (before it, the write is refused: the sentence
        // moved).
        std::optional<std::pair<QString, QString>> derriere;
    };
    std::vector<Cas> const cas = {
        {"at the start", Q(u"Le chat noir dort sur le tapis du salon."), Q(u"Ainsi, le chat noir dort sur le tapis."), {}},
        {"in the middle", Q(u"Le voyage durera environ trois heures."),
         Q(u"Le trajet prendra à peu près trois longues heures."), {}},
        {"at the end", Q(u"Chacun apportera un plat de sa région."), Q(u"Chacun viendra avec un plat."), {}},
        {"before a paragraph end", Q(u"La pluie tombe doucement sur les toits de la ville."),
         Q(u"Il pleut doucement sur la ville."), {}},
        {"across a paragraph end", Q(u"Les enfants jouent dans le jardin depuis le matin."),
         Q(u"Les enfants jouent.\nIls sont dans le jardin depuis le matin."), {}},
        {"one sentence made two", Q(u"Nous partirons demain matin pour la montagne."),
         Q(u"Nous partirons demain. Nous irons à la montagne."), {}},
        {"with the document changed behind", Q(u"Le repas du soir sera servi vers huit heures."),
         Q(u"Le dîner sera servi à huit heures."),
         std::make_pair(Q(u"Chacun apportera"), Q(u"Chacun de nous apportera"))},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        propositions = {{c.phrase, c.propose}};
        std::shared_ptr<Reformulation> const record = Demande(c.phrase);
        ASSERT_NE(record, nullptr);
        if (c.derriere) {
            std::u16string texte = agent->Zone(0).Texte();
            std::u16string const avant = c.derriere->first.toStdU16String();
            std::size_t const p = texte.find(avant);
            ASSERT_NE(p, std::u16string::npos);
            texte.replace(p, avant.size(), c.derriere->second.toStdU16String());
            agent->ModifieZone(0, texte);
        }
        fenetre.ViderJournal();
        ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, std::nullopt, true));
        EXPECT_TRUE(agent->Texte().contains(c.propose));
        CompareAvecLectureComplete("applied");
        if (c.derriere)
            continue;
        // Taken back and applied again, from the same record.
        ASSERT_TRUE(record->EstValide());
        ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, std::nullopt, false));
        EXPECT_TRUE(agent->Texte().contains(c.phrase));
        CompareAvecLectureComplete("undone");
        ASSERT_TRUE(record->EstValide());
        ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, std::nullopt, true));
        CompareAvecLectureComplete("redone");
    }
}

TEST_F(RelectureApresReformulation, UneDifferenceSeuleGardeLesAutresAffichages)
{
    QString const phrase = Q(u"Le voyage durera environ trois heures.");
    propositions = {{phrase, Q(u"Le trajet durera environ trois longues heures.")}};
    std::shared_ptr<Reformulation> const record = Demande(phrase);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->DonnePropositionCourante(), nullptr);
    std::size_t const n = record->DonnePropositionCourante()->differences.size();
    ASSERT_GE(n, 2u);
    fenetre.ViderJournal();
    // The last difference, then the first, then both taken back.
    ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, static_cast<uint64_t>(n - 1), true));
    CompareAvecLectureComplete("last difference");
    ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, uint64_t{0}, true));
    CompareAvecLectureComplete("first difference");
    ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, uint64_t{0}, false));
    ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, static_cast<uint64_t>(n - 1), false));
    CompareAvecLectureComplete("both taken back");
    EXPECT_EQ(agent->Texte(), QString::fromStdU16String(kTexte));
}

TEST_F(RelectureApresReformulation, LesDetectionsSontCellesDUneLectureComplete)
{
    // Errors in the sentences on both sides of the rephrased one and in the
    // proposal itself, a repeated word across them, a paragraph end beside.
    std::u16string const fautif =
        u"Les enfant jouent dans le jardin depuis le matin. Le chat noir dors sur le tapis du salon. "
        u"Les valise sont presque prêtes dans l’entrée du salon.\n"
        u"Nous partirons demain matin pour la montagne. La pluie tombe doucement sur les toit de la ville.\n"
        u"Le repas du soir sera servit vers huit heures.";
    struct Cas {
        char const *nom;
        QString phrase;
        QString propose;
    };
    std::vector<Cas> const cas = {
        {"between two sentences with errors", Q(u"Le chat noir dors sur le tapis du salon."),
         Q(u"Ainsi, les chat noir dorment sur le tapis du salon.")},
        {"before a paragraph end", Q(u"La pluie tombe doucement sur les toit de la ville."),
         Q(u"Il pleut doucement sur les toit de la ville.")},
        {"after a paragraph end, at the end", Q(u"Le repas du soir sera servit vers huit heures."),
         Q(u"Le dîner sera servit à huit heures.")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        texte = fautif;
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        propositions = {{c.phrase, c.propose}};
        std::shared_ptr<Reformulation> const record = Demande(c.phrase);
        ASSERT_NE(record, nullptr);
        // The fixture's text must show errors, else the row proves nothing.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_GT(ctrl->statsTotales.nbErreurs, 2);
        ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, std::nullopt, true));
        EXPECT_TRUE(agent->Texte().contains(c.propose));
        CompareDetectionsAvecLectureComplete("applied");
        ASSERT_TRUE(record->EstValide());
        ASSERT_TRUE(ctrl->reformulation->AppliqueReformulation(record, std::nullopt, false));
        EXPECT_TRUE(agent->Texte().contains(c.phrase));
        CompareDetectionsAvecLectureComplete("undone");
    }
}

} // namespace

// The range a rephrasing may be written over: its ends in sentences of one
// text zone of the document, in the window's text, and the document's zone
// agreeing to replace it. The answer carries the range, its place in the
// document and the two ends' displays, or nothing at all.
TEST_F(RelectureApresReformulation, LIntervalleRemplacable)
{
    QString const texte = fenetre.Texte();
    int const longueur = static_cast<int>(texte.size());
    int const chat = static_cast<int>(texte.indexOf(Q(u"chat noir")));
    int const enfants = static_cast<int>(texte.indexOf(Q(u"Les enfants")));
    int const montagne = static_cast<int>(texte.indexOf(Q(u"la montagne")));
    ASSERT_GE(chat, 0);
    ASSERT_GE(enfants, 0);
    ASSERT_GE(montagne, 0);
    int const derniere = static_cast<int>(texte.lastIndexOf(Q(u"région."))) + 7; // the text's last sentence ends
    ASSERT_GE(derniere, 7);
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        bool valide;
        bool uneSeulePhrase;
    };
    for (Cas const &c : {Cas{"inside a sentence", chat, chat + 9, true, true},
                         Cas{"over two sentences", chat, enfants + 11, true, false},
                         Cas{"across a paragraph end", enfants, montagne + 11, true, false},
                         Cas{"empty, at a sentence's start", enfants, enfants, true, true},
                         Cas{"the text's last character", derniere - 1, derniere, true, true},
                         Cas{"end before start", chat + 9, chat, false, false},
                         Cas{"before the text", -1, 3, false, false},
                         Cas{"past the text's end", longueur - 2, longueur + 1, false, false}}) {
        SCOPED_TRACE(c.nom);
        IntervalleRemplacable const r = ctrl->pontReformulation->DonneIntervalleRemplacable(c.debut, c.fin);
        EXPECT_EQ(r.valide, c.valide);
        if (!c.valide) {
            EXPECT_EQ(r.debut, 0);
            EXPECT_EQ(r.fin, 0);
            EXPECT_EQ(r.debutTexteur, 0);
            EXPECT_EQ(r.finTexteur, 0);
            EXPECT_EQ(r.affichageDebut, nullptr);
            EXPECT_EQ(r.affichageFin, nullptr);
            continue;
        }
        EXPECT_EQ(r.debut, c.debut);
        EXPECT_EQ(r.fin, c.fin);
        ASSERT_NE(r.affichageDebut, nullptr);
        ASSERT_NE(r.affichageFin, nullptr);
        EXPECT_EQ(r.affichageDebut == r.affichageFin, c.uneSeulePhrase);
        // The document's range holds the same text as the window's (the
        // window ends its paragraphs with \r, this document with \n).
        EXPECT_EQ(QString::fromStdU16String(agent->Zone(0).Texte())
                      .mid(r.debutTexteur, r.finTexteur - r.debutTexteur)
                      .toStdString(),
                  texte.mid(c.debut, c.fin - c.debut).replace(u'\r', u'\n').toStdString());
    }
}

// Two text zones of one document (a table's cells, a folder's documents): a
// range from one into the other is not replaceable, one inside either is.
TEST_F(RelectureApresReformulation, UnIntervalleSurDeuxZonesNEstPasRemplacable)
{
    TearDown();
    EssaiCorrecteurOuvert::SetUp();
    Ouvre({u"Le chat noir dort sur le tapis du salon.", u"Les enfants jouent dans le jardin depuis le matin."});
    ASSERT_NE(ctrl, nullptr);
    QString const texte = fenetre.Texte();
    int const chat = static_cast<int>(texte.indexOf(Q(u"chat")));
    int const enfants = static_cast<int>(texte.indexOf(Q(u"enfants")));
    ASSERT_GE(chat, 0);
    ASSERT_GT(enfants, chat);
    EXPECT_TRUE(ctrl->pontReformulation->DonneIntervalleRemplacable(chat, chat + 4).valide);
    EXPECT_TRUE(ctrl->pontReformulation->DonneIntervalleRemplacable(enfants, enfants + 7).valide);
    IntervalleRemplacable const r = ctrl->pontReformulation->DonneIntervalleRemplacable(chat, enfants + 7);
    EXPECT_FALSE(r.valide);
    EXPECT_EQ(r.affichageDebut, nullptr);
}
