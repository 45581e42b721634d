// Rephrasing requests of the corrector, on the staged modules, through its own
// rephrasing controller over a scripted rephrasing service: what is asked, how
// the answers come back and are judged, what the bubble shows, and the
// undoable replacement.

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/tests/soutien/ServiceReformulationScripte.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using soutien_quorvel::ServiceReformulationScripte;
using soutien_quorvel::DetruisCorrecteur;
using soutien_quorvel::EssaiCorrecteurOuvert;

// The four sentences are compared as exact text, so their lengths matter too: kFrancais is 55
// characters and kAnglais 59. Joined by one blank, as OuvreAvecService does by default, they take
// [0, 55) and [56, 115). Changing a word here moves the ranges used by the tests, and some tests
// write offsets by hand, such as Tape(3, 7), which covers "chat".
std::u16string const kFrancais = u"Le chat noir dort tranquillement sur le tapis du salon.";
// It differs from kFrancais by one word, "paisiblement" for "tranquillement", and is two
// characters shorter. Replacing the sentence therefore also shifts whatever follows it, which a
// proposal of equal length would not show.
std::u16string const kFrancaisPropose = u"Le chat noir dort paisiblement sur le tapis du salon.";
std::u16string const kAnglais = u"The black cat sleeps quietly on the rug of the living room.";
std::u16string const kAnglaisPropose = u"The black cat sleeps peacefully on the living room rug.";

// The text of every element of the XML, joined, and whether it parses.
struct LectureXML {
    // Starts false, so a reading counts as well formed only once LisXML has walked the whole input
    // without an error.
    bool valide = false;
    QString texte;
    QStringList elements;
};

// The text collected is the decoded one: "&lt;b&gt;" in the XML comes back as "<b>" in texte and
// adds nothing to elements, whereas a real <b> tag would add "b" to elements and leave no brackets
// in texte. The tests on escaping rely on that difference.
LectureXML LisXML(UniChaine const &xml)
{
    LectureXML lecture;
    QXmlStreamReader lecteur{QString(xml)};
    // On malformed input the reader reports an error and atEnd() becomes true, so the loop stops
    // there. What was read before the error stays in the result, and hasError() below is what
    // tells a partial reading from a full one.
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (lecteur.isStartElement())
            lecture.elements << lecteur.name().toString();
        else if (lecteur.isCharacters())
            lecture.texte += lecteur.text();
    }
    lecture.valide = !lecteur.hasError();
    return lecture;
}

// The sentence as the service reads it: without the blanks the engine's
// sentence may keep after it.
QString Coeur(UniChaine const &texte) { return QString(texte).trimmed(); }

// Fixture for the tests below. A test opens the text with OuvreAvecService, sets a selection with
// Selectionne, runs a command, pumps the answers with AttendsReponses, then compares what the
// service received with the rows of vue, the bubble and the window. Two tests call Ouvre directly
// and install the service themselves, because they need no view.
class ReformulationRequetes : public EssaiCorrecteurOuvert {
protected:
    // The corrector's own rephrasing controller over the scripted service;
    // the window shows the English sentence only, so that entering a
    // rephrasing prism asks that one by itself and the French one is asked by
    // the user's commands.
    void OuvreAvecService(ServiceReformulationScripte::Table table,
                          std::vector<std::u16string> const &zones = {kFrancais + u" " + kAnglais})
    {
        // Ouvre sets up ctrl and the window, which the lines below use, so it has to come first. A
        // fatal failure inside it only returns from Ouvre itself, hence the explicit check before
        // going on.
        Ouvre(zones);
        if (HasFatalFailure())
            return;
        service = std::make_shared<ServiceReformulationScripte>(std::move(table));
        // The view is built on the corrector and then handed to it as a raw pointer by
        // InstalleReformulation, so it can only be created once ctrl exists, and the fixture keeps
        // its ownership.
        vue = std::make_unique<InterfaceReformulationQt>(nullptr, ctrl.get());
        *pret = true;
        soutien_quorvel::InstalleReformulation(*ctrl, service, vue.get(), pret);
        // The visible zone starts at 56 whatever zones were passed in, and its end is simply far
        // past the text. It is set before the window is attached and before a test enters a prism,
        // since entering a rephrasing prism asks the sentences in view. Tests that need another
        // view call MetsZoneVisible again first.
        fenetre.MetsZoneVisible(DebutAnglais(), 1 << 30);
        ctrl->AttacheFenetre(&fenetre);
        infobulle = fenetre.Infobulle();
    }
    void TearDown() override
    {
        // The base teardown goes first, while the view and the service still exist. The corrector
        // side holds the view by a raw pointer, so resetting vue earlier would leave that pointer
        // dangling for whatever the base teardown still does.
        EssaiCorrecteurOuvert::TearDown();
        vue.reset();
        service.reset();
    }

    // Dereferences the controller without a check, so it may only be called once
    // InstalleReformulation has run and while ctrl is alive. The test that destroys the corrector
    // takes its own shared pointer beforehand for that reason.
    CtrlReformulation &R() const { return *ctrl->reformulation; }
    bool AttendsReponses() { return soutien_quorvel::AttendsReformulations(R(), *service); }

    // The canned service: one proposal for each of the two sentences (the
    // blanks after the sentence kept, so that the proposal changes words only).
    static ServiceReformulationScripte::Reponse Canned(UniChaine const &texte, int)
    {
        ServiceReformulationScripte::Reponse r;
        QString const t = texte;
        QString const coeur = t.trimmed();
        // What follows the trimmed sentence is kept: for "… salon. " the core ends at the period,
        // suite is " ", and the proposal gets that blank back. Without it the proposal would also
        // differ from the request by a missing blank.
        QString const suite = t.mid(t.indexOf(coeur) + coeur.size());
        if (coeur == QString::fromStdU16String(kFrancais))
            r.candidats.push_back({nbk::ChaineN((QString::fromStdU16String(kFrancaisPropose) + suite).toStdU16String()), 0.9});
        else if (coeur == QString::fromStdU16String(kAnglais))
            r.candidats.push_back({nbk::ChaineN((QString::fromStdU16String(kAnglaisPropose) + suite).toStdU16String()), 0.8});
        // A text that is neither of the two sentences gets an empty answer, with no candidate and
        // no error. The kind of the request plays no part, so a shortening and a rewrite receive
        // the same proposal.
        return r;
    }

    // The canned service, answering after that delay.
    static ServiceReformulationScripte::Table CannedApres(int delaiMs)
    {
        // The delay is captured by value because the service calls the lambda long after
        // CannedApres has returned.
        return [delaiMs](UniChaine const &texte, int type) {
            ServiceReformulationScripte::Reponse r = Canned(texte, type);
            r.delaiMs = delaiMs;
            return r;
        };
    }

    // One past the length of kFrancais, for the joining blank: 55 + 1 = 56. It describes the
    // default zones only and means nothing for a test that opens other text.
    int DebutAnglais() const { return static_cast<int>(kFrancais.size()) + 1; }

    void Selectionne(int debut, int fin)
    {
        // Writes the corrector's interval directly and leaves the window's own selection alone.
        // The ends are half open, and an equal pair stands for a caret.
        ctrl->debutIntervalle = debut;
        ctrl->finIntervalle = fin;
    }

    // The requests the service received for that sentence, and their kinds.
    std::vector<int> TypesDemandes(std::u16string const &phrase) const
    {
        // The kinds come in the order in which the service received the requests, and a resent
        // request counts again. Comparing the whole vector therefore checks the number, the order
        // and the kind of the requests at once. Blanks around the text sent are ignored.
        std::vector<int> types;
        for (InformationPourRequete const &d : service->Demandes())
            if (Coeur(d.texte) == QString::fromStdU16String(phrase))
                types.push_back(static_cast<int>(d.type));
        return types;
    }

    // The sentence row of the request made for [debut, fin), after its answer.
    ElementReformulationPhraseOriginale *DemandeEtAttends(int debut, int fin)
    {
        // The command works on the current interval, so the selection has to be set before it
        // runs, and it stays at [debut, fin) afterwards. Tests that check steps or carets set
        // their own selection again after calling this.
        Selectionne(debut, fin);
        ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
        // An EXPECT and not an ASSERT, because the fatal macros only compile in functions that
        // return void. The caller must check the returned row: the cast gives null when the view
        // has no sentence row for the interval. The row belongs to the view.
        EXPECT_TRUE(AttendsReponses());
        return dynamic_cast<ElementReformulationPhraseOriginale *>(vue->DonnePhraseOriginale(debut, fin, nullptr, true));
    }

    // The text as the agent holds it, as opposed to fenetre.Texte(), which is what the window
    // shows. A replacement has to reach both, so the tests compare them separately.
    std::u16string TexteDocument() const { return agent->Texte().toStdU16String(); }

    // The user types over [debut, fin) of the window, as the window tells it.
    bool Tape(int debut, int fin, std::u16string const &texte)
    {
        // The three calls follow the order of a real edit: the corrector is asked first, the
        // window changes only if it agrees, and the corrector is told afterwards. On refusal the
        // window is left untouched and the function returns false.
        UniChaine const tape{std::u16string_view(texte)};
        if (!ctrl->AccepteModificationFenetre(debut, fin, tape))
            return false;
        fenetre.RemplaceIntervalle(debut, fin, tape, true);
        ctrl->NoteModificationFenetre(debut, fin, tape);
        return true;
    }

    // Shared with the rephrasing controller, so the tests can read the received requests from here
    // while the controller uses the same object.
    std::shared_ptr<ServiceReformulationScripte> service;
    std::unique_ptr<InterfaceReformulationQt> vue;
    // The service is configured.
    std::shared_ptr<bool> pret = std::make_shared<bool>(true);
    // Borrowed from the window, and null until OuvreAvecService has run. It records what the
    // bubble was told, so a test can read its state, element and buttons.
    TooltipEnregistreur *infobulle = nullptr;
};

// Runs the command twice on each sentence. The first run must send a request and leave one row
// with one proposal; the second must send nothing and only show the bubble on that same row.
TEST_F(ReformulationRequetes, RephraseCommandAsksOnceAndShowsTheProposals)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);

    struct Cas {
        char const *nom;
        std::u16string phrase;
        int debut;
        int fin;
        std::u16string propose;
        std::vector<int> types;
    };
    // French covers [0, 55) and English [56, 115). The loop order matters little to the counts, as
    // TypesDemandes filters by sentence: the automatic English request does not show up in the
    // French list.
    int const n = static_cast<int>(kFrancais.size());
    // The French sentence is out of view, asked by the command as a rewrite
    // on demand; the English one in view, asked as the prism was entered (the
    // prism's own kind, 0), then again by the command as a rewrite on demand,
    // which takes the place of the first answer.
    for (Cas const &cas :
         {Cas{"French", kFrancais, 0, n, kFrancaisPropose, {eTypeReformulationReecriture11}},
          Cas{"English", kAnglais, DebutAnglais(), DebutAnglais() + static_cast<int>(kAnglais.size()), kAnglaisPropose,
              {0, eTypeReformulationReecriture11}}}) {
        SCOPED_TRACE(cas.nom);
        ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(cas.debut, cas.fin);
        EXPECT_EQ(TypesDemandes(cas.phrase), cas.types);
        {
            // The English sentence is asked twice, so this verifies that the second answer
            // replaced the first row and did not add another. Rows are recognised by where they
            // start, 0 or 56.
            auto const lignes = vue->DonnePhrasesOriginales(nullptr, Prisme::FiltreReformulationReecrire());
            EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                                    [&](auto const *l) { return l->DonneIntervalle().debut == cas.debut; }),
                      1)
                << "one row for the sentence";
        }
        ASSERT_NE(phrase, nullptr);
        EXPECT_EQ(phrase->DonneReformulation()->prisme, Prisme::FiltreReformulationReecrire());
        ASSERT_EQ(phrase->DonneReformulation()->propositions.size(), 1u);
        EXPECT_EQ(Coeur(phrase->DonneReformulation()->DonnePropositionCourante()->TextePropose()),
                  QString::fromStdU16String(cas.propose));
        // The engine found the changed words: one difference row each.
        EXPECT_GE(phrase->DonneNbEnfants(), 1);

        // Asking again shows what the sentence has, in the bubble, and asks
        // nothing.
        ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
        // Waiting here is what gives the next check its value: a second request, had one been
        // sent, would have been received by the time the kinds are compared with the same list as
        // before.
        EXPECT_TRUE(AttendsReponses());
        EXPECT_EQ(TypesDemandes(cas.phrase), cas.types);
        ASSERT_NE(infobulle, nullptr);
        EXPECT_TRUE(infobulle->EstVisible());
        EXPECT_EQ(infobulle->DonneEtat(), Tooltip::kReformulation);
        // The bubble may hold an element or an underline, so both are passed to find the
        // rephrasing row, and that row has to be the very object returned by the first request.
        EXPECT_EQ(ConvertisEnElementReformulation(
                      ctrl->DonneElementReformulation(infobulle->DonneElement(), infobulle->DonneSouligne()))
                      .first,
                  phrase);
        EXPECT_EQ(infobulle->DonneNbPropositions(), 1) << "mend: the bubble is told the number of proposals";

        std::optional<UniChaine> const xml = ctrl->DonneTexteInfobulleReformulation(phrase);
        ASSERT_TRUE(xml.has_value());
        // Parsing the bubble's text checks that the sentence and the proposal were escaped as XML
        // requires. The exact wording is left free; it only has to be well formed and not empty.
        LectureXML const lecture = LisXML(*xml);
        EXPECT_TRUE(lecture.valide) << QString(*xml).toStdString();
        EXPECT_FALSE(lecture.texte.isEmpty());
    }
}

// No prism is entered here, so the visible English sentence is not asked by itself, and the single
// request comes from the direct call with no row and no underline.
TEST_F(ReformulationRequetes, RequestOutsideRephrasingPrismsAsksTheSelectionAsARewrite)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    // Outside the rephrasing prisms, with neither row nor occurrence, the
    // selection is asked as a rewrite on demand in the prism that serves the
    // current one (it asked nothing before: "Reformuler" on a selection
    // came to nothing).
    Selectionne(0, static_cast<int>(kFrancais.size()));
    ctrl->AjouteReformulation(true, nullptr, nullptr);
    // The pending list is read before any answer is awaited, because the type, the origin and the
    // prism are checked on the request while it is still in flight.
    std::vector<std::shared_ptr<ElementReformulation>> const envoyees = R().DonneElementsEnAttente(false);
    ASSERT_EQ(envoyees.size(), 1u);
    EXPECT_EQ(envoyees[0]->DonneType(), eTypeReformulationReecriture11);
    EXPECT_EQ(envoyees[0]->DonneOrigine(), 3);
    EXPECT_EQ(envoyees[0]->DonneFiltre(), Prisme::FiltreReformulationReecrire());
    ASSERT_TRUE(AttendsReponses());
    EXPECT_EQ(TypesDemandes(kFrancais), std::vector<int>{eTypeReformulationReecriture11});
    EXPECT_EQ(service->NbDemandes(), 1u) << "nothing asked but the selection";
}

// The selection [0, 115) covers both sentences. The command must end in one transient alert and
// send nothing for that selection.
TEST_F(ReformulationRequetes, RefusedRequestShowsItsMessageOnlyInRephrasingPrisms)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    CrochetAlertes crochet;
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    // A selection over the two sentences is no sentence to rephrase.
    int const tout = DebutAnglais() + static_cast<int>(kAnglais.size());
    Selectionne(0, tout);
    ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].presentation, AlerteInterceptee::kEphemere);
    EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Aucune reformulation disponible pour cette sélection"));
    EXPECT_TRUE(AttendsReponses());
    EXPECT_TRUE(TypesDemandes(kFrancais).empty()) << "nothing of the selection was sent";
    // Entering the prism still asks the English sentence on its own, so the list of requests need
    // not be empty. Each text sent must merely be shorter than the 115 selected characters, which
    // the 59 of the English sentence are.
    for (InformationPourRequete const &d : service->Demandes())
        EXPECT_LT(QString(d.texte).size(), tout);
}

// Follows one replacement through the window, the agent's document and the undo stack, then undoes
// and redoes it. The command is run on the sentence row itself, with the scope of a single case.
TEST_F(ReformulationRequetes, ChoosingAProposalReplacesTheSentenceAsAnUndoableOperation)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    std::u16string const documentAvant = TexteDocument();
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, static_cast<int>(kFrancais.size()));
    ASSERT_NE(phrase, nullptr);

    bool direct = false;
    std::vector<DAlerteInfo> erreurs;
    ASSERT_TRUE(ctrl->ExecuteOperationSurGroupe({{phrase, false}}, cmdRemplacer, kPorteeUnCas, direct, nullptr,
                                                &erreurs));
    EXPECT_TRUE(erreurs.empty());
    // The French part shrinks from 55 to 53 characters, so the English sentence moves from 56 to
    // 54. Including it in the expected text shows that the blank and the neighbour survived the
    // shift. Only the beginning is compared, so anything the window holds after the two sentences
    // does not matter.
    std::u16string const attendu = kFrancaisPropose + u" " + kAnglais;
    EXPECT_EQ(fenetre.Texte().toStdU16String().substr(0, attendu.size()), attendu);
    EXPECT_NE(TexteDocument(), documentAvant);
    EXPECT_NE(TexteDocument().find(kFrancaisPropose), std::u16string::npos);
    // The whole replacement must be one entry on the stack. With more than one, the single undo
    // below would only bring back part of the text.
    ASSERT_EQ(fenetre.Pile().count(), 1);

    fenetre.Pile().undo();
    EXPECT_EQ(fenetre.Texte().toStdU16String().substr(0, kFrancais.size()), kFrancais);
    EXPECT_EQ(TexteDocument(), documentAvant);

    fenetre.Pile().redo();
    EXPECT_EQ(fenetre.Texte().toStdU16String().substr(0, kFrancaisPropose.size()), kFrancaisPropose);
}

// The edit turns "chat" into "CHAT" and keeps the length, so the interval of the row still fits
// the text. The refusal can only come from comparing the characters, not the positions.
TEST_F(ReformulationRequetes, ReplacementOverChangedTextIsRefusedWithTheShiftAlert)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, static_cast<int>(kFrancais.size()));
    ASSERT_NE(phrase, nullptr);
    // The user typed in the sentence after the proposals came.
    ASSERT_TRUE(Tape(3, 7, u"CHAT"));
    QString const avant = fenetre.Texte();

    // The operation is built and applied by hand, without ExecuteOperationSurGroupe, so that its
    // return value, its errors and its kind after the failure can be examined directly.
    OperationUndoCorrecteur operation(ctrl.get(), {{phrase, false}}, cmdRemplacer, kPorteeUnCas);
    std::vector<DAlerteInfo> erreurs;
    EXPECT_FALSE(operation.Applique(nullptr, &erreurs));
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(QString(erreurs[0].DonneMessage()),
              QStringLiteral("Quorvel ne peut effectuer le remplacement, car un décalage de caractères en résulterait."));
    EXPECT_EQ(QString(erreurs[0].DonneExplication()), QStringLiteral("Veuillez effectuer le remplacement manuellement."));
    EXPECT_EQ(erreurs[0].DonneType(), DAlerteInfo::kErreur);
    // A refusal must happen before anything is written: the window reads exactly as it did after
    // the user's edit, with no part of the proposal in it.
    EXPECT_EQ(fenetre.Texte(), avant);
    // A refused run keeps its kind: trying again tries the replacement again.
    EXPECT_EQ(operation.DonneGenre(), cmdRemplacer);
}

// The first message is produced by the controller after the failed request. The others are then
// written into the same row to check how the bubble's XML is built from any text.
TEST_F(ReformulationRequetes, ServiceErrorIsEscapedInTheBubble)
{
    // A server error, tried again once, ends on the sentence's row with our
    // text; whatever text a row's message holds comes back out of the
    // bubble's XML as it was.
    std::vector<std::u16string> const erreurs = {
        u"Une erreur est survenue avec le serveur de reformulation. Veuillez réessayer plus tard.",
        u"<b>gras</b> & \"guillemets\" 'apostrophes' /barre",
        u"</infobulle><infobulle reformulation-erreur=\"faux\">injecté",
        u"]]><!-- -->&amp;",
    };
    OuvreAvecService([](UniChaine const &, int) {
        ServiceReformulationScripte::Reponse r;
        r.erreur = DErreur("services", 500);
        return r;
    });
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, static_cast<int>(kFrancais.size()));
    ASSERT_NE(phrase, nullptr);
    // The script answers every request with an error, so the second attempt fails too and the row
    // ends with a message. Only the French requests are counted here; the English sentence, asked
    // on entering the prism, meets the same error.
    EXPECT_EQ(TypesDemandes(kFrancais).size(), 2u) << "the retry policy sends it twice";
    ASSERT_TRUE(phrase->DonneReformulation()->message.has_value());
    EXPECT_EQ(QString(*phrase->DonneReformulation()->message), QString::fromStdU16String(erreurs[0]));
    for (std::u16string const &erreur : erreurs) {
        SCOPED_TRACE(QString::fromStdU16String(erreur).toStdString());
        // Overwrites the message of the record that the row shares. The bubble's text is built
        // anew from it on each pass, so no further request is needed.
        phrase->DonneReformulation()->message = UniChaine(std::u16string_view(erreur));
        std::optional<UniChaine> const xml = ctrl->DonneTexteInfobulleReformulation(phrase);
        ASSERT_TRUE(xml.has_value());
        EXPECT_TRUE(QString(*xml).startsWith(QStringLiteral("<infobulle reformulation-erreur=\"vrai\">")));
        LectureXML const lecture = LisXML(*xml);
        EXPECT_TRUE(lecture.valide);
        // Comparing the whole list means exactly one element, infobulle. A message that managed to
        // close it and open another would add a second name, even if the XML were still well
        // formed.
        EXPECT_EQ(lecture.elements, QStringList{QStringLiteral("infobulle")});
        EXPECT_EQ(lecture.texte, QString::fromStdU16String(erreur));
    }
}

// Looks at a row while its request is still running. The answer never comes, so the test must not
// wait for the answers.
TEST_F(ReformulationRequetes, RowWithoutAnswerGivesTheRequestText)
{
    OuvreAvecService([](UniChaine const &, int) {
        ServiceReformulationScripte::Reponse r;
        r.jamais = true; // still running when the test looks
        return r;
    });
    ASSERT_NE(ctrl, nullptr);
    // Asked outside the rephrasing prisms, its row is there at once; the
    // bubble is not asked for.
    Selectionne(0, static_cast<int>(kFrancais.size()));
    ctrl->AjouteReformulation(false, nullptr, nullptr);
    auto const phrases = vue->DonnePhrasesOriginales(vue->DonneListe(Prisme::FiltreReformulationReecrire()),
                                                     Prisme::FiltreReformulationReecrire());
    ASSERT_EQ(phrases.size(), 1u);
    // The exact string is compared because the request element has to be present with separate
    // opening and closing tags and no content. A self-closed tag would mean the same in XML but
    // would fail here.
    std::optional<UniChaine> const xml = ctrl->DonneTexteInfobulleReformulation(phrases[0]);
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(QString(*xml), QStringLiteral("<infobulle><demande_reformulation></demande_reformulation></infobulle>"));
    // Another row gives none.
    EXPECT_FALSE(ctrl->DonneTexteInfobulleReformulation(nullptr).has_value());
    // The null test comes first because the bubble pointer may not be set; what matters is that no
    // visible bubble came from a request made with false as its first argument.
    EXPECT_FALSE(infobulle != nullptr && infobulle->EstVisible());
}

// The notice is text from the service, so it may contain tags. It has to reach the user letter for
// letter and not be interpreted.
TEST_F(ReformulationRequetes, ServiceNoticeIsShownAsPlainText)
{
    std::vector<std::u16string> const notices = {
        u"Quota atteint pour aujourd’hui",
        u"<img src=x onerror=alert(1)>Quota",
        u"<a href=\"qorvdico:action=ouvrir\">ici</a> & <b>là</b>",
    };
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    for (std::u16string const &notice : notices) {
        SCOPED_TRACE(QString::fromStdU16String(notice).toStdString());
        // A new hook for each notice, so that the count of one and the index 0 refer to this
        // notice alone.
        CrochetAlertes crochet;
        ctrl->AfficheMessageReformulation(UniChaine(std::u16string_view(notice)));
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &alerte = crochet.Alertes()[0];
        EXPECT_EQ(alerte.presentation, AlerteInterceptee::kEphemere);
        // The transient alert reads its message as rich text: what the user
        // reads is the notice itself.
        QTextDocument lu;
        // Loading the message as HTML and reading it back as plain text repeats what the display
        // does. An unescaped "<b>là</b>" would come back as "là" and fail the comparison; an
        // escaped one comes back with its tags.
        lu.setHtml(alerte.message);
        EXPECT_EQ(lu.toPlainText(), QString::fromStdU16String(notice));
    }
}

// An answer that is neither an error nor a proposal. The user gets the same text as for a refused
// selection.
TEST_F(ReformulationRequetes, AnswerWithoutProposalInARephrasingPrismIsTold)
{
    OuvreAvecService([](UniChaine const &, int) { return ServiceReformulationScripte::Reponse{}; });
    ASSERT_NE(ctrl, nullptr);
    int const n = static_cast<int>(kFrancais.size());
    // The hook is in place before the prism is entered, so it would also catch an alert for the
    // English sentence, which is asked automatically and gets the same empty answer. The count of
    // one therefore shows that only the user's own request is reported.
    CrochetAlertes crochet;
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    DemandeEtAttends(0, n);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].presentation, AlerteInterceptee::kEphemere);
    QTextDocument lu;
    lu.setHtml(crochet.Alertes()[0].message);
    EXPECT_EQ(lu.toPlainText(), QStringLiteral("Aucune reformulation disponible pour cette sélection"));
    // An empty answer is final and is not sent again, unlike the server error above, for which the
    // same sentence is received twice.
    EXPECT_EQ(TypesDemandes(kFrancais).size(), 1u);
}

// Goes through the two loading rows in turn: outside the rephrasing prisms they do nothing, and
// inside one the first click resumes and the next extends the request to further sentences.
TEST_F(ReformulationRequetes, LoadingLinesActOnlyInRephrasingPrisms)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    // Only the French sentence in view.
    fenetre.MetsZoneVisible(0, DebutAnglais());
    // Interrupted before any prism is entered, so the two clicks that follow have something they
    // could wrongly undo: after them the controller must still be interrupted and have nothing
    // pending.
    R().Interromps();
    ctrl->ClicChargementReformulations();
    ctrl->ClicChargementInterrompu();
    EXPECT_TRUE(R().EstInterrompue());
    EXPECT_TRUE(R().DonneElementsEnAttente(false).empty());

    // Stopped, the shorten prism asks nothing until the resume row is clicked.
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationRaccourcir(), false, false);
    EXPECT_TRUE(AttendsReponses());
    EXPECT_EQ(service->NbDemandes(), 0u);
    // This click both lifts the interruption and asks the sentences in view. The view ends at 56,
    // where the English sentence starts, so only the French one is sent, with kind 2 for the
    // shortening prism.
    ctrl->ClicChargementInterrompu();
    EXPECT_FALSE(R().EstInterrompue());
    ASSERT_TRUE(AttendsReponses());
    EXPECT_EQ(TypesDemandes(kFrancais), std::vector<int>{2}) << "the sentence in view, as a shortening";
    EXPECT_TRUE(TypesDemandes(kAnglais).empty());
    // "Plus de résultats…" asks the sentences after the last row.
    ctrl->ClicChargementReformulations();
    ASSERT_TRUE(AttendsReponses());
    EXPECT_EQ(TypesDemandes(kAnglais), std::vector<int>{2});
}

// Calls ReformulationsDeReponse directly with made-up requests and candidates, so the judgement of
// an answer is checked without the service or the event loop.
TEST_F(ReformulationRequetes, AnswersThatCannotStandAreDropped)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    int const n = static_cast<int>(kFrancais.size());
    // Each call builds a fresh request for [0, 55) with the French sentence, so one case cannot
    // leave anything behind in the request of the next.
    auto requete = [&] {
        auto r = std::make_shared<ElementReformulation>(IntervallePos(0, n), UniChaine(std::u16string_view(kFrancais)),
                                                        Prisme::FiltreReformulationReecrire(),
                                                        eTypeReformulationReecriture11, 3);
        return r;
    };
    // A hex escape takes as many hex digits as follow it, so the blank after \x28 is needed:
    // without it the "d" of "dort" would be read as part of the escape. The same holds for \xD800
    // in the table below.
    std::string const invalide = "Le chat \xC3\x28 dort \xFF\xFE sur le tapis du salon.";
    // 1 << 20 is 1,048,576 characters, against the 55 of the sentence it would replace.
    std::u16string grand(1u << 20, u'a');
    struct Cas {
        char const *nom;
        std::vector<std::pair<nbk::ChaineN, double>> candidats;
        // False means that no record may come back at all. True means that the views of each
        // proposal that comes back must be well formed XML, however odd the candidate is.
        bool avecPropositions;
    };
    std::vector<Cas> const cas = {
        {"no candidate", {}, false},
        {"empty candidate", {{nbk::ChaineN(), 1.0}}, false},
        {"1 MB candidate", {{nbk::ChaineN(std::u16string_view(grand)), 1.0}}, false},
        {"same text: no difference", {{nbk::ChaineN(std::u16string_view(kFrancais)), 1.0}}, false},
        {"markup", {{nbk::ChaineN(u"Le chat <script>alert(1)</script> dort sur le tapis du salon."), 1.0}}, true},
        {"invalid UTF-8", {{nbk::ChaineN(invalide.c_str(), nbk::ChaineN::kCodageUTF8), 1.0}}, true},
        {"truncated", {{nbk::ChaineN(u"Le chat noir dort paisi"), 1.0}}, true},
        {"lone surrogate", {{nbk::ChaineN(u"Le chat \xD800 dort sur le tapis du salon."), 1.0}}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The candidates are judged against the sentence as the window still holds it, which is
        // why the edit at the end of the test has to come after this loop.
        std::vector<std::shared_ptr<Reformulation>> const records = ctrl->ReformulationsDeReponse(requete(), c.candidats);
        if (!c.avecPropositions) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        for (auto const &record : records)
            for (auto const &proposition : record->propositions)
                for (int vue = 0; vue < 4; ++vue)
                    EXPECT_TRUE(LisXML(proposition->DonneVue(vue).second).valide)
                        << QString(proposition->DonneVue(vue).second).toStdString();
        // In this view the candidate's tag must be readable as characters. LisXML decodes the
        // text, so finding "<script>" there means it was escaped; as a real element it would have
        // been listed in elements and missing from texte.
        if (std::string(c.nom) == "markup") {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_NE(LisXML(records[0]->propositions[0]->DonneVue(1).second).texte.indexOf(QStringLiteral("<script>")),
                      -1);
        }
    }

    // The sentence changed between the request and the answer.
    std::shared_ptr<ElementReformulation> const ancienne = requete();
    // "Le" becomes "Un" with the same length, so the interval [0, 55) still fits and only the text
    // differs from the one in the request. The candidate itself is a good one, which leaves the
    // changed sentence as the reason for the empty result.
    fenetre.RemplaceIntervalle(0, 2, UniChaine(u"Un"), false);
    EXPECT_TRUE(
        ctrl->ReformulationsDeReponse(ancienne, {{nbk::ChaineN(std::u16string_view(kFrancaisPropose)), 1.0}}).empty());
    // A request whose interval left the text.
    auto const dehors = std::make_shared<ElementReformulation>(IntervallePos(100000, 100010), UniChaine(u"x"), nullptr,
                                                               eTypeReformulationReecriture11, 3);
    EXPECT_TRUE(ctrl->ReformulationsDeReponse(dehors, {{nbk::ChaineN(u"y"), 1.0}}).empty());
    EXPECT_TRUE(ctrl->ReformulationsDeReponse(nullptr, {{nbk::ChaineN(u"y"), 1.0}}).empty());
}

// The 100 ms delay leaves time to edit the sentence while its request is running. The edit goes
// through Tape, so unlike a bare change of the window the corrector is told of it.
TEST_F(ReformulationRequetes, AnswerAfterTheSentenceChangedLeavesNoProposal)
{
    OuvreAvecService(CannedApres(100));
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    Selectionne(0, static_cast<int>(kFrancais.size()));
    ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
    ASSERT_TRUE(Tape(0, 2, u"Un"));
    ASSERT_TRUE(AttendsReponses());
    // One request only: editing the sentence does not send the command again for the new text.
    ASSERT_EQ(TypesDemandes(kFrancais).size(), 1u);
    // The answer came for a text that is no longer there: no row offers it.
    for (ElementReformulationPhraseOriginale *phrase :
         vue->DonnePhrasesOriginales(nullptr, Prisme::FiltreReformulationReecrire())) {
        // Rows starting before 56 belong to the French sentence. The English one was asked on
        // entering the prism and did not change, so it may rightly hold a proposal and is left out
        // of the check.
        if (phrase->DonneIntervalle().debut < DebutAnglais()) {
            EXPECT_TRUE(phrase->DonneReformulation()->propositions.empty());
        }
    }
    EXPECT_TRUE(R().DonneResultatsIntervalle(0, 5).empty());
}

// Destroys the corrector while a request is running and keeps its rephrasing controller alive,
// then lets the answer arrive. The late answer must produce no alert and no result, and must not
// keep the request alive.
TEST_F(ReformulationRequetes, AnswerAfterTheControllerWentIsReleased)
{
    OuvreAvecService(CannedApres(50));
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    Selectionne(0, static_cast<int>(kFrancais.size()));
    ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
    // A weak pointer follows the request without owning it. A shared one would itself keep the
    // request alive and the last check could not succeed.
    std::weak_ptr<ElementReformulation> requete;
    for (auto const &u : R().DonneElementsEnAttente(false))
        if (u->DonneIntervalle().debut == 0)
            requete = u;
    ASSERT_FALSE(requete.expired());
    // The rephrasing controller outlives the corrector here; its answer must
    // find nothing to call.
    std::shared_ptr<CtrlReformulation> garde = ctrl->reformulation;
    CrochetAlertes crochet;
    DetruisCorrecteur(ctrl);
    QElapsedTimer chrono;
    chrono.start();
    // Waiting for no answer to be due is not enough, because that is also true before the first
    // request has reached the service. The loop therefore waits for at least one request as well,
    // and gives up after 10 seconds rather than hang.
    while ((service->NbDemandes() == 0 || service->NbDues() > 0) && chrono.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more round delivers whatever the last answer may have queued, so that the checks below
    // see its full effect.
    QCoreApplication::processEvents();
    EXPECT_EQ(service->NbDues(), 0);
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_TRUE(garde->DonneResultats().empty()) << "the late answer is dropped";
    // The controller may hold the request until here. Once it goes, nobody else may, or the
    // request would have been leaked by the pending answer.
    garde.reset();
    EXPECT_TRUE(requete.expired());
}

// Two tables: which rephrasing prism serves a given prism, and which kind of request that gives
// inside and outside the rephrasing prisms.
TEST_F(ReformulationRequetes, RephrasingPrismOfAPrismAndKindOfARequest)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    struct Cas {
        Filtre const *prisme;
        Filtre const *attendu;
    };
    // The expected prism for inclusivity depends on whether French is an active language, so the
    // preference is read from the corrector rather than assumed.
    bool const francais = ctrl->contextePerso->DonnePrefs().LangueEstActive(eLangue::Francais);
    for (Cas const &c : {Cas{Prisme::FiltreStyleTournures(), Prisme::FiltreReformulationRetoucher()},
                         Cas{Prisme::FiltreStyleLisibilite(), Prisme::FiltreReformulationRetoucher()},
                         Cas{Prisme::FiltreStyleInclusivite(), francais ? Prisme::FiltreReformulationEpiceniser()
                                                                        : Prisme::FiltreReformulationReecrire()},
                         Cas{Prisme::FiltreVigimel(), Prisme::FiltreReformulationModerer()},
                         Cas{Prisme::FiltreReformulation(), Prisme::FiltreReformulationReecrire()},
                         Cas{nullptr, Prisme::FiltreReformulationReecrire()}}) {
        EXPECT_EQ(ctrl->DonnePrismeReformulationPour(c.prisme), c.attendu);
        EXPECT_EQ(ctrl->DonnePrismeReformulation(c.prisme), c.attendu);
    }
    EXPECT_EQ(ctrl->DonnePrismeReformulationDeStyle(Prisme::FiltreVigimel()), nullptr);

    struct Type {
        Filtre const *prisme;
        // Kind expected while the current prism is a style prism; dedans is the one expected while
        // it is a rephrasing prism. The prism passed to the call is that of the request, not the
        // current one. Only FiltreReformulationRetoucher separates the two, with 6 outside and 8
        // inside; the others give the same number both ways.
        int dehors;
        int dedans;
    };
    for (Type const &t : {Type{Prisme::FiltreReformulationReecrire(), 11, 11},
                          Type{Prisme::FiltreReformulationRaccourcir(), 2, 2},
                          Type{Prisme::FiltreReformulationEpiceniser(), 3, 3},
                          Type{Prisme::FiltreReformulationRetoucher(), 6, 8},
                          Type{Prisme::FiltreReformulationModerer(), 9, 9}, Type{nullptr, 11, 11}}) {
        ctrl->ChangePrismeCourant(Prisme::FiltreStyleTournures(), false, false);
        EXPECT_EQ(ctrl->DonneTypeDemandeReformulation(t.prisme, nullptr), t.dehors);
        ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
        EXPECT_EQ(ctrl->DonneTypeDemandeReformulation(t.prisme, nullptr), t.dedans);
    }
}

// Each condition is switched alone and put back before the next, so that a false result can be
// traced to one cause.
TEST_F(ReformulationRequetes, NothingIsOfferedInAFolderOrWhenSwitchedOff)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->ReformulationEstActive());
    ctrl->estMultiDocument = true;
    EXPECT_FALSE(ctrl->ReformulationEstActive());
    ctrl->estMultiDocument = false;
    PrefsLingPub &prefs = ctrl->contextePerso->DonnePrefs();
    // The previous value is saved and restored instead of assuming false, so the preference ends
    // as it was found.
    bool const avant = prefs.DesactiverReformulation();
    prefs.MetsDesactiverReformulation(true);
    EXPECT_FALSE(ctrl->ReformulationEstActive());
    prefs.MetsDesactiverReformulation(avant);
    // Without an underline nothing can be rephrased.
    EXPECT_FALSE(ctrl->PhrasePeutEtreReformulee(nullptr, false));
}

TEST_F(ReformulationRequetes, RangesKnowTheirRephrasedSentences)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    // Nothing in view: only what is asked is rephrased.
    fenetre.MetsZoneVisible(0, 0);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    int const n = static_cast<int>(kFrancais.size());
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, n);
    ASSERT_NE(phrase, nullptr);
    IntervallePos const i = phrase->DonneIntervalle();
    // This one wants the exact bounds of the row: one character less and it is false.
    // IntervalleContientReformulation, below, is content with a range such as [2, 5) lying inside
    // the sentence.
    EXPECT_TRUE(ctrl->EstIntervalleReformulation({i.debut, i.fin}));
    EXPECT_FALSE(ctrl->EstIntervalleReformulation({i.debut, i.fin - 1}));
    EXPECT_TRUE(ctrl->IntervalleContientReformulation(2, 5));
    EXPECT_FALSE(ctrl->IntervalleContientReformulation(DebutAnglais() + 1, DebutAnglais() + 4));

    std::vector<std::shared_ptr<Reformulation>> const resultats = ctrl->DonneReformulationsIntervalle(0, n);
    ASSERT_EQ(resultats.size(), 1u);
    // Compares pointers, so the controller and the row must share one record and not two equal
    // copies. Writing to the record through either is then seen by both.
    EXPECT_EQ(resultats[0], phrase->DonneReformulation());
    // A negative start and a range past the end both give an empty list, so callers need not clamp
    // their positions first.
    EXPECT_TRUE(ctrl->DonneReformulationsIntervalle(-1, 3).empty());
    EXPECT_TRUE(ctrl->DonneReformulationsIntervalle(100000, 100005).empty());

    // The proposal chosen in the bubble for a row that is no rephrasing row
    // goes to the bubble's sentence; out-of-range indices wrap round.
    ctrl->ChoisisPropositionReformulation(phrase, 5);
    // The sentence has a single proposal, so index 5 comes down to 0, the only valid one.
    EXPECT_EQ(phrase->DonneReformulation()->indexCourant, 0u);
}

// Checks the two limits on a sentence break: the sentence must have at least 15 characters, and
// the break must not lie too far into it. There is no view here, only the controller and its
// service.
TEST_F(ReformulationRequetes, SentencesTooShortOrDetectionsTooFarAreNotOffered)
{
    // Paragraphs of their own, so that each sentence's displayed text is
    // exactly what is written here.
    std::u16string longue = u"Le";
    // The step adds 10 characters to the first 2, so 110 rounds give 1102, and " dort." brings the
    // sentence to 1108. It contains no period before its end, so it stays one sentence.
    while (longue.size() < 1100)
        longue += u" chat noir";
    longue += u" dort.";
    Ouvre({u"Il fait chaud.", u"Il fait froid !", longue});
    ASSERT_FALSE(HasFatalFailure());
    // No script is given because nothing is sent here; the service is installed only so that the
    // controller has one to offer.
    service = std::make_shared<ServiceReformulationScripte>();
    soutien_quorvel::InstalleReformulation(*ctrl, service, nullptr, pret);
    struct Cas {
        char const *nom;
        int affichage;
        // Chooses the last token of the display instead of the first. The same long sentence is
        // thus accepted for a break at its start and refused for one near its end.
        bool dernierJeton;
        bool attendu;
    };
    // The second argument of PhrasePeutEtreReformulee, when true, also makes the answer depend on
    // this preference. It is read once, so the expected value holds whichever way the preference
    // is set.
    bool const preference = ctrl->contextePerso->DonnePrefs().DonneReformulerAutoRuptures();
    for (Cas const &c : {Cas{"14 characters", 0, false, false}, Cas{"15 characters", 1, false, true},
                         Cas{"start of a long sentence", 2, false, true},
                         Cas{"1100 characters into it", 2, true, false}}) {
        SCOPED_TRACE(c.nom);
        Affichage *a = ctrl->DonneAffichage(c.affichage);
        ASSERT_NE(a, nullptr);
        ASSERT_GT(a->DonneNbJetons(), 1);
        int const jeton = c.dernierJeton ? a->DonneNbJetons() - 1 : 0;
        // A record of the token of its own, as a sentence break gets one.
        AffichageJeton record(a, jeton);
        Souligne rupture(&record, jeton, jeton, 1);
        EXPECT_EQ(ctrl->PhrasePeutEtreReformulee(&rupture, false), c.attendu);
        EXPECT_EQ(ctrl->PhrasePeutEtreReformulee(&rupture, true), c.attendu && preference);
        // Only a sentence-break underline is rephrased this way.
        Souligne mot(&record, jeton, jeton, 2);
        EXPECT_FALSE(ctrl->PhrasePeutEtreReformulee(&mot, false));
        // Nor while the rephrasing service is out of reach.
        *pret = false;
        EXPECT_FALSE(ctrl->PhrasePeutEtreReformulee(&rupture, false));
        *pret = true;
    }
}

namespace {

// A detections-list row of a detection of that filter over a stretch of a
// sentence, as the Style pane lists one.
class LigneDetection : public ElementLDD {
public:
    // Keeps plain pointers to the display and the filter, which must outlive the row. The interval
    // is in positions of the whole text, not of the sentence.
    LigneDetection(Affichage *affichage, int debut, int fin, Filtre const *filtre)
        : affichage(affichage), debut(debut), fin(fin), filtre(filtre)
    {
    }
    Affichage *DonneAffichage() const override { return affichage; }
    // Always reports a marked interval, the one given at construction, so the tests decide the
    // detection's place entirely through the constructor.
    bool DonneIntervalleMarque(int &d, int &f) const override
    {
        d = debut;
        f = fin;
        return true;
    }
    Filtre const *DonneFiltreDetection() const override { return filtre; }
    Filtre const *DonneFiltre() const override { return filtre; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    int DonneNbTextes() const override { return 1; }

private:
    Affichage *affichage;
    int debut;
    int fin;
    Filtre const *filtre;
};

} // namespace

// A style detection offers its sentence's rephrasing when its kind is one the
// service rewrites, its sentence is long enough to be worth it, and the
// detection ends within what one request takes; never while rephrasing is
// interrupted.
TEST_F(ReformulationRequetes, AStyleDetectionIsOfferedByItsSentenceItsPlaceAndItsKind)
{
    std::u16string longue = u"Le";
    while (longue.size() < 1100)
        longue += u" chat noir";
    longue += u" dort.";
    // The first two sentences sit on either side of the 15-character limit, with 14 and 15, and
    // the third is 1108 characters long, enough to place a detection near the limit of a request.
    OuvreAvecService(&Canned, {u"Il fait chaud.", u"Il fait froid !", longue});
    ASSERT_FALSE(HasFatalFailure());
    Filtre const *phraseLongue = Prisme::FiltreLisibilitePhraseLongue();
    ASSERT_NE(phraseLongue, nullptr);
    // These checks guard the table below: its expected values rest on one filter having a class
    // number that is rewritten and the other having none of the listed numbers. If the numbering
    // changes, the failure shows up here and not as a puzzling result further down.
    ASSERT_EQ(phraseLongue->DonneId().DonneNumero(), 252);
    Filtre const *autreSorte = Prisme::FiltreStyleTournures();
    ASSERT_NE(autreSorte, nullptr);
    for (int classe : {252, 219, 220, 215, 216, 217, 38, 39, 40, 268, 275, 282})
        ASSERT_NE(autreSorte->DonneId().DonneNumero(), classe);
    struct Cas {
        char const *nom;
        int affichage;
        int debut; // from the sentence's start
        int fin;
        Filtre const *filtre;
        bool interrompue;
        bool attendu;
    };
    // Taken from the controller so that the two boundary cases follow the constant. The limit
    // applies to the end of the detection counted from its sentence's start: an end at max is
    // accepted and one at max + 1 refused.
    int const max = CtrlReformulation::kLongueurMaxRequete;
    for (Cas const &c : {Cas{"14 characters", 0, 0, 5, phraseLongue, false, false},
                         Cas{"15 characters", 1, 0, 5, phraseLongue, false, true},
                         Cas{"ending the request's length after its sentence's start", 2, 0, max, phraseLongue,
                             false, true},
                         Cas{"ending one character further", 2, 0, max + 1, phraseLongue, false, false},
                         Cas{"a kind the service does not rewrite", 1, 0, 5, autreSorte, false, false},
                         Cas{"while rephrasing is interrupted", 1, 0, 5, phraseLongue, true, false}}) {
        SCOPED_TRACE(c.nom);
        Affichage *a = ctrl->DonneAffichage(c.affichage);
        ASSERT_NE(a, nullptr);
        // The offsets of the table count from the sentence, so the start of the display is added
        // to get positions in the text. A detection at [0, 5) in the third sentence thus lands
        // wherever that sentence begins.
        int const debut = a->DonneDebutDansTexte();
        LigneDetection const ligne(a, debut + c.debut, debut + c.fin, c.filtre);
        if (c.interrompue)
            R().Interromps();
        EXPECT_EQ(R().PeutReformulerElement(&ligne), c.attendu);
        // The same row is tried again after resuming. It proves that the refusal came from the
        // interruption alone, and it leaves the controller running for any case added after this
        // one.
        if (c.interrompue) {
            R().Reprends();
            EXPECT_EQ(R().PeutReformulerElement(&ligne), true) << "resuming gave the offer back";
        }
    }
    EXPECT_FALSE(R().PeutReformulerElement(nullptr));
}

// No selection is set here: the command has to find its sentence from the current detection, which
// the misspelled "arbers" provides.
TEST_F(ReformulationRequetes, RephraseCommandOnTheCurrentDetectionAsksInItsPrism)
{
    OuvreAvecService(&Canned, {u"Les arbers du jardin sont très grands cette année."});
    ASSERT_FALSE(HasFatalFailure());
    // If opening the text already made a detection current, it is kept and no move is made.
    // Otherwise the corrector moves to the next one, and the last term looks at the field again in
    // case the move set it without returning true.
    ASSERT_TRUE(ctrl->detectionCourante || ctrl->VaADetectionSuivante() || ctrl->detectionCourante);
    ASSERT_TRUE(ctrl->detectionCourante);
    ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
    std::vector<std::shared_ptr<ElementReformulation>> const envoyees = R().DonneElementsEnAttente(false);
    ASSERT_EQ(envoyees.size(), 1u);
    // Outside the rephrasing prisms: the rewriting prism, in the mode of the
    // other prisms.
    EXPECT_EQ(envoyees[0]->DonneFiltre(), Prisme::FiltreReformulationReecrire());
    EXPECT_EQ(envoyees[0]->DonneOrigine(), 3);
    EXPECT_EQ(envoyees[0]->DonneType(), eTypeReformulationReecriture11);
    EXPECT_TRUE(AttendsReponses());
    // The sentence around the detection is the only one sent. The prism is not a rephrasing one,
    // so nothing is asked automatically.
    ASSERT_EQ(service->NbDemandes(), 1u);
    EXPECT_EQ(service->Demandes()[0].type, eTypeReformulationReecriture11);
}

// Uses one real occurrence and changes its state code, so the cases differ in nothing but the
// code, the folder flag and the service flag.
TEST_F(ReformulationRequetes, ASentenceBreakOffersTheRephraseCommand)
{
    OuvreAvecService(&Canned, {u"Les arbers du jardin sont très grands cette année."});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ctrl->detectionCourante || ctrl->VaADetectionSuivante() || ctrl->detectionCourante);
    ElementLDD *element = ctrl->DonneElementDetectionCourante(nullptr);
    ASSERT_NE(element, nullptr);
    Souligne *occurrence = element->DonneSouligne();
    ASSERT_NE(occurrence, nullptr);
    // The occurrence belongs to the corrector, so its code is kept here and put back after the
    // loop, along with the two flags.
    unsigned int const code = occurrence->DonneCodeEtat();
    auto const offre = [&] {
        // The commands come back through the reference as a set of bits, so only the rephrase bit
        // is isolated; whatever other commands the detection allows has no bearing on the result.
        eCommandesCorrecteur c = cmdAucune;
        ctrl->DonneCommandesDetection(element, c, false, -1);
        return (c & cmdReformuler) != 0;
    };
    struct Cas {
        char const *nom;
        unsigned int code;
        bool multiDocument;
        bool pret;
        bool attendu;
    };
    for (Cas const &c : {Cas{"a sentence break", 1, false, true, true},
                         Cas{"a word's occurrence", 2, false, true, false},
                         Cas{"a folder correction", 1, true, true, false},
                         Cas{"the service out of reach", 1, false, false, false}}) {
        SCOPED_TRACE(c.nom);
        occurrence->MetsCodeEtat(c.code);
        ctrl->estMultiDocument = c.multiDocument;
        *pret = c.pret;
        EXPECT_EQ(offre(), c.attendu);
    }
    occurrence->MetsCodeEtat(code);
    ctrl->estMultiDocument = false;
    *pret = true;
}

// An answer arriving 150 ms later must be recorded without bringing the bubble back to its
// sentence when the user has moved it elsewhere.
TEST_F(ReformulationRequetes, SlowAnswerDoesNotReopenABubbleThatMovedOn)
{
    OuvreAvecService(CannedApres(150));
    ASSERT_NE(ctrl, nullptr);
    ASSERT_NE(infobulle, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    int const n = static_cast<int>(kFrancais.size());
    Selectionne(0, n);
    ctrl->ExecuteCommande(cmdReformuler, kOrigineMenus);
    {
        auto const envoyees = R().DonneElementsEnAttente(false);
        // Makes sure the French request is still running when the bubble moves. Had it been
        // answered already, the checks below would pass without showing anything.
        ASSERT_TRUE(std::any_of(envoyees.begin(), envoyees.end(),
                                [](auto const &u) { return u->DonneIntervalle().debut == 0; }));
    }
    // Meanwhile the bubble went to the English sentence's position.
    ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, nullptr, DebutAnglais() + 1);
    // The underline, the element and the state are noted after the move and compared after the
    // answers, which together tell whether the bubble was redirected.
    Souligne const *avantSouligne = infobulle->DonneSouligne();
    ElementLDD const *avantElement = infobulle->DonneElement();
    int const etatAvant = infobulle->DonneEtat();
    ASSERT_TRUE(AttendsReponses());
    EXPECT_EQ(infobulle->DonneEtat(), etatAvant);
    EXPECT_EQ(infobulle->DonneSouligne(), avantSouligne);
    EXPECT_EQ(infobulle->DonneElement(), avantElement);
    // The answer was taken all the same.
    ElementReformulationPhraseOriginale *phrase =
        dynamic_cast<ElementReformulationPhraseOriginale *>(vue->DonnePhraseOriginale(0, n, nullptr, true));
    // The row and its proposal must be there even though the bubble did not move: the answer is
    // withheld from the bubble, not from the list.
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(phrase->DonneReformulation()->propositions.size(), 1u);
}

// Starting from a difference row, the row to show depends on where the selection stands: the
// difference itself, its sentence, or nothing.
TEST_F(ReformulationRequetes, ListRowsGiveTheRowToShowForTheSelection)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    int const n = static_cast<int>(kFrancais.size());
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, n);
    ASSERT_NE(phrase, nullptr);
    ElementLDD::EnsembleEnfants const *enfants = phrase->DonneEnsembleEnfants();
    ASSERT_TRUE(enfants != nullptr && !enfants->empty());
    // The first child of the sentence row is the difference between "tranquillement" and
    // "paisiblement". The cast fails on any other type of child, which the next check would
    // report.
    auto *difference = dynamic_cast<ElementReformulationDifference *>(*enfants->begin());
    ASSERT_NE(difference, nullptr);
    IntervallePos const d = difference->DonneIntervalle();
    ASSERT_GE(d.debut, 0);

    // Both are outputs, overwritten by the calls below with the interval of the row returned, so
    // each result can be compared together with its bounds.
    int debut = -1;
    int fin = -1;
    // The selection lies in another sentence: the row's own sentence.
    Selectionne(DebutAnglais() + 2, DebutAnglais() + 5);
    EXPECT_EQ(ctrl->DonneElementReformulationSelection(difference, debut, fin), phrase);
    EXPECT_EQ(IntervallePos(debut, fin), phrase->DonneIntervalle());
    // The selection stands in the row's sentence: its difference.
    Selectionne(2, 5);
    EXPECT_EQ(ctrl->DonneElementReformulationSelection(difference, debut, fin), difference);
    EXPECT_EQ(IntervallePos(debut, fin), d);
    // A caret at the sentence's end does not stand in it.
    Selectionne(n, n);
    EXPECT_EQ(ctrl->DonneElementReformulationSelection(difference, debut, fin), phrase);
    // A row that is no rephrasing row has none.
    EXPECT_EQ(ctrl->DonneElementReformulationSelection(nullptr, debut, fin), nullptr);
    // The rephrasing row of a row is itself; of the selection, the row found.
    EXPECT_EQ(ctrl->DonneElementReformulation(difference, nullptr), difference);
    // With neither row nor underline given, the selection is what remains to search by, so the
    // French sentence has to be selected again after the caret check above.
    Selectionne(0, n);
    EXPECT_NE(ConvertisEnElementReformulation(ctrl->DonneElementReformulation(nullptr, nullptr)).first, nullptr);
}

// ---- Stepping through the rephrased sentences ----

TEST_F(ReformulationRequetes, StepsGoFromOneRephrasedSentenceToTheNext)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    ctrl->ChangePrismeCourant(Prisme::FiltreReformulationReecrire(), false, false);
    int const n = static_cast<int>(kFrancais.size());
    int const debutEn = DebutAnglais();
    int const finEn = debutEn + static_cast<int>(kAnglais.size());
    eCommandesCorrecteur const pas = cmdReformulationPrecedente | cmdReformulationSuivante;
    auto const offerts = [&] {
        // The permitted commands are a stored value, so they must be recomputed after each change
        // of selection or prism before being read. The mask keeps just the two step commands.
        ctrl->MetsAJourCommandesPermises();
        return ctrl->commandesPermises & pas;
    };
    auto const selection = [&] { return std::pair<int, int>(ctrl->debutIntervalle, ctrl->finIntervalle); };

    // Nothing rephrased yet: no step is offered, and none is taken.
    Selectionne(0, 0);
    EXPECT_EQ(offerts(), cmdAucune);
    ctrl->ExecuteCommande(cmdReformulationSuivante, kOrigineMenus);
    EXPECT_EQ(selection(), std::make_pair(0, 0));

    // Both sentences need an answer before stepping, and these calls leave the second one
    // selected; hence the caret is put back to 0 just below.
    ElementReformulationPhraseOriginale *francais = DemandeEtAttends(0, n);
    ElementReformulationPhraseOriginale *anglais = DemandeEtAttends(debutEn, finEn);
    ASSERT_NE(francais, nullptr);
    ASSERT_NE(anglais, nullptr);

    // From the start: forwards only; the step selects the sentence, in the
    // window too.
    Selectionne(0, 0);
    EXPECT_EQ(offerts(), cmdReformulationSuivante);
    ctrl->ExecuteCommande(cmdReformulationSuivante, kOrigineMenus);
    EXPECT_EQ(selection(), std::make_pair(0, n));
    int position = 0, ancre = 0;
    fenetre.DonneSelection(position, ancre);
    // The window gives a caret and an anchor, either of which may be the greater, so they are put
    // in order before being compared with [0, 55).
    EXPECT_EQ(std::make_pair(std::min(position, ancre), std::max(position, ancre)), std::make_pair(0, n));
    EXPECT_EQ(offerts(), cmdReformulationSuivante) << "nothing before the first sentence";

    // Alt+Ctrl+Shift and the arrows take the same steps, and stop at the ends.
    EXPECT_TRUE(ctrl->ToucheDroite(true, true, true, false));
    EXPECT_EQ(selection(), std::make_pair(debutEn, finEn));
    EXPECT_EQ(offerts(), cmdReformulationPrecedente);
    EXPECT_FALSE(ctrl->ToucheDroite(true, true, true, false)) << "past the last sentence";
    EXPECT_EQ(selection(), std::make_pair(debutEn, finEn));
    EXPECT_TRUE(ctrl->ToucheGauche(true, true, true, false));
    EXPECT_EQ(selection(), std::make_pair(0, n));
    EXPECT_FALSE(ctrl->ToucheGauche(true, true, true, false));
    EXPECT_EQ(selection(), std::make_pair(0, n));

    // A caret inside the last sentence steps back to that sentence's start,
    // and has nothing after it; one between the two steps both ways.
    Selectionne(n, n);
    EXPECT_EQ(offerts(), pas);
    Selectionne(debutEn + 3, debutEn + 3);
    EXPECT_EQ(offerts(), cmdReformulationPrecedente);
    ctrl->ExecuteCommande(cmdReformulationPrecedente, kOrigineMenus);
    EXPECT_EQ(selection(), std::make_pair(debutEn, finEn));

    // Outside the rephrasing prisms neither step is offered nor taken.
    ctrl->ChangePrismeCourant(Prisme::FiltreCorrLing(), false, false);
    ASSERT_FALSE(ctrl->EstPrismeReformulation());
    Selectionne(0, 0);
    EXPECT_EQ(offerts(), cmdAucune);
    ctrl->ExecuteCommande(cmdReformulationSuivante, kOrigineMenus);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
}

// Checks the header and the order of the buttons when the bubble is opened on a sentence row,
// before and after its proposal is marked as applied.
TEST_F(ReformulationRequetes, RephrasingBubbleNamesItsPrismAndOrdersItsButtons)
{
    OuvreAvecService(&Canned);
    ASSERT_NE(ctrl, nullptr);
    Filtre const *prisme = Prisme::FiltreReformulationReecrire();
    ctrl->ChangePrismeCourant(prisme, false, false);
    ElementReformulationPhraseOriginale *phrase = DemandeEtAttends(0, static_cast<int>(kFrancais.size()));
    ASSERT_NE(phrase, nullptr);
    // The buttons are worked out when the bubble is shown, so each change of state needs a new
    // opening; reading the recorder again without it would give the old list.
    auto const ouvre = [&] {
        ctrl->AfficheInfobulle(Tooltip::kReformulation, false, nullptr, true, phrase, -1);
        return infobulle->DonneCommandesBoutons();
    };
    std::vector<uint64_t> boutons = ouvre();
    ASSERT_TRUE(infobulle->EstVisible());

    // The header names the prism, as markup the bubble's page reads.
    UniChaine const libelle(Localiser(*soutien_quorvel::MoteurCorrecteur::Contexte(), prisme->DonneChaine()));
    ASSERT_FALSE(libelle.EstVide());
    // The header is compared as a whole string and then parsed: the first pins the label between
    // the tags, the second makes sure that the label does not break the XML.
    EXPECT_EQ(QString(infobulle->DonneEnteteBoutons()), "<Reformulation>" + QString(libelle) + "</Reformulation>");
    LectureXML const entete = LisXML(infobulle->DonneEnteteBoutons());
    EXPECT_TRUE(entete.valide);
    EXPECT_EQ(entete.elements, QStringList{"Reformulation"});

    // Apply first, ignore last, each once, nothing else.
    auto const verifie = [](std::vector<uint64_t> const &b, eCommandesCorrecteur premier, eCommandesCorrecteur dernier) {
        // An ASSERT in a lambda only leaves the lambda, but that is enough to keep front() and
        // back() from being called on an empty list. Two or three buttons are accepted, and one
        // between the first and the last can only be the edit command.
        ASSERT_GE(b.size(), 2u);
        EXPECT_EQ(b.front(), static_cast<uint64_t>(premier));
        EXPECT_EQ(b.back(), static_cast<uint64_t>(dernier));
        for (std::size_t i = 1; i + 1 < b.size(); ++i)
            EXPECT_EQ(b[i], static_cast<uint64_t>(cmdEditerTexte)) << "at " << i;
        EXPECT_LE(b.size(), 3u);
    };
    verifie(boutons, cmdRemplacer, cmdIgnorer);

    // The document holds the proposal: restoring comes first.
    auto const proposition = phrase->DonneReformulation()->propositions.at(phrase->DonneReformulation()->indexCourant);
    // Set by hand in place of a real replacement. The change is made through the pointer into the
    // row's own record, so the bubble sees it at the next opening, and setting it back to 0 brings
    // the replace command back.
    proposition->estAppliquee = 1;
    verifie(ouvre(), cmdRetablir, cmdIgnorer);
    proposition->estAppliquee = 0;
    verifie(ouvre(), cmdRemplacer, cmdIgnorer);
}

// ---- The displays a replacement marks ----

TEST_F(ReformulationRequetes, AReplacementMarksTheDisplaysItTouches)
{
    Ouvre({u"Il fait beau ce matin. Le chat dort au soleil. Nous partons demain."});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Affichage *> affichages;
    for (Affichage *a : ctrl->affichages)
        affichages.push_back(a);
    ASSERT_EQ(affichages.size(), 3u);
    // The starts are read from the displays instead of being written as numbers, so the cases keep
    // their meaning if the text is edited. The next check leaves room for c1 - 3 and for the range
    // [1, 3) inside the first sentence.
    int const c1 = affichages[1]->DonneDebutCourant();
    int const c2 = affichages[2]->DonneDebutCourant();
    int const longueur = static_cast<int>(fenetre.Texte().size());
    ASSERT_GT(c1, 3);
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        // Indices of the displays expected to be marked, in increasing order, which is the order
        // in which the loop below collects them.
        std::vector<int> marques;
    };
    for (Cas const &c : {Cas{"a caret inside the second sentence", c1 + 2, c1 + 2, {1}},
                         Cas{"a caret at the text's start", 0, 0, {0}},
                         Cas{"inside the first sentence", 1, 3, {0}},
                         Cas{"across the first two sentences", c1 - 3, c1 + 2, {0, 1}},
                         Cas{"from the second sentence into the third", c1 + 2, c2 + 2, {1, 2}},
                         Cas{"the whole text", 0, longueur, {0, 1, 2}},
                         Cas{"past the text's end", longueur, longueur + 4, {2}}}) {
        SCOPED_TRACE(c.nom);
        // The state is cleared first because marking only ever adds it here; otherwise the
        // displays of earlier cases would still count.
        for (Affichage *a : affichages)
            a->MetsEtat(Affichage::kModifiee, false);
        CtrlReformulation::MarqueAffichagesModifies(affichages, c.debut, c.fin);
        std::vector<int> marques;
        for (int i = 0; i < 3; ++i)
            if ((affichages[static_cast<std::size_t>(i)]->DonneEtats() & Affichage::kModifiee) != 0)
                marques.push_back(i);
        EXPECT_EQ(marques, c.marques);
    }
    // No display: nothing to walk.
    CtrlReformulation::MarqueAffichagesModifies({}, 0, 5);
    // The controller walks the corrector's own displays.
    service = std::make_shared<ServiceReformulationScripte>();
    // Installed late and without a view: the cases above use the form that takes the list of
    // displays and need no controller, while the last check needs one.
    soutien_quorvel::InstalleReformulation(*ctrl, service);
    for (Affichage *a : affichages)
        a->MetsEtat(Affichage::kModifiee, false);
    // The range lies just inside the third sentence, so the third display must be marked and the
    // second, its neighbour, must not. This form finds the displays itself, from the corrector.
    R().MarqueAffichagesModifies(c2 + 1, c2 + 3);
    EXPECT_EQ(affichages[1]->DonneEtats() & Affichage::kModifiee, 0u);
    EXPECT_NE(affichages[2]->DonneEtats() & Affichage::kModifiee, 0u);
}

} // namespace
