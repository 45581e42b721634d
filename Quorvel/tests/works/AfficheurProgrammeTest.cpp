// The program's HTML viewer: the navigation decision and the command reader as
// tables without the engine, the page script in QJSEngine, then the viewer on
// the real web engine with the staged page script.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>

#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/CommandesAfficheur.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using namespace CommandesAfficheur;
using Nav = QWebEnginePage::NavigationType;

// The staged folder comes from the environment. With the variable unset the path starts at
// "/Ling", and the existence check in AfficheurReel's SetUp then stops those tests with the path
// in the message.
QString DossierStage()
{
    return qEnvironmentVariable("QUORVEL_STAGE_DIR") + QStringLiteral("/Ling/AffichageDictionnaires");
}

QString ScriptStage()
{
    return DossierStage() + QStringLiteral("/quorvel_afficheur.js");
}

// ---------------------------------------------------------------- decision

TEST(DecisionNavigation, TableDesCas)
{
    // A real folder with a real page in it, removed when the test ends. It is the content folder
    // given to the decision, against which the two file URLs are judged.
    QTemporaryDir dossier;
    QFile f(dossier.filePath(QStringLiteral("page.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>x</p>");
    f.close();
    QUrl const fichierDansDossier = QUrl::fromLocalFile(f.fileName());
    QUrl const fichierHors = QUrl::fromLocalFile(QStringLiteral("/etc/hostname"));
    // The address of the page supposed to be on display. The file is never written: only its URL
    // is used, as the current page.
    QUrl const local = QUrl::fromLocalFile(dossier.filePath(QStringLiteral("index.html")));
    QUrl const distante(QStringLiteral("https://exemple.org/page"));
    struct Cas {
        char const *nom;
        QUrl url;
        // The type alone can change the outcome. The same remote URL from the same page is refused
        // and announced as a clicked link, but accepted and announced when typed.
        Nav type;
        // Without a viewer nothing is announced: the data URL is accepted even as a clicked link,
        // and the remote one is refused even though it is typed.
        bool avecAfficheur;
        // The page being left counts as much as the target. The file in the content folder is
        // accepted from the local page and refused from the remote one; qorvdico is a command from
        // the local page and plainly refused from the remote one.
        QUrl courante;
        // Two answers in one value: whether the engine may navigate and whether the viewer
        // announces the URL. Commande stands apart for URLs that are read as orders.
        eDecision attendue;
    } const cas[] = {
        {"data_sans_afficheur", QUrl(QStringLiteral("data:text/html,x")), Nav::NavigationTypeLinkClicked, false, local,
         eDecision::Accepte},
        {"sans_afficheur", distante, Nav::NavigationTypeTyped, false, local, eDecision::Refuse},
        {"courante_par_lien", local, Nav::NavigationTypeLinkClicked, true, local, eDecision::Refuse},
        {"courante_tapee", local, Nav::NavigationTypeTyped, true, local, eDecision::Accepte},
        {"lien_ordinaire", distante, Nav::NavigationTypeLinkClicked, true, local, eDecision::RefuseEtAnnonce},
        {"mailto_lien", QUrl(QStringLiteral("mailto:a@b.fr")), Nav::NavigationTypeLinkClicked, true, local,
         eDecision::RefuseEtAnnonce},
        {"tapee_distante", distante, Nav::NavigationTypeTyped, true, local, eDecision::AccepteEtAnnonce},
        {"redirection", distante, Nav::NavigationTypeRedirect, true, local, eDecision::RefuseEtAnnonce},
        {"mailto_tape", QUrl(QStringLiteral("mailto:a@b.fr")), Nav::NavigationTypeTyped, true, local,
         eDecision::RefuseEtAnnonce},
        {"formulaire", distante, Nav::NavigationTypeFormSubmitted, true, local, eDecision::RefuseEtAnnonce},
        {"script_autre", distante, Nav::NavigationTypeOther, true, local, eDecision::RefuseEtAnnonce},
        {"script_fichier_du_dossier", fichierDansDossier, Nav::NavigationTypeOther, true, local,
         eDecision::AccepteEtAnnonce},
        {"script_fichier_hors_dossier", fichierHors, Nav::NavigationTypeOther, true, local,
         eDecision::RefuseEtAnnonce},
        {"distante_vers_fichier_du_dossier", fichierDansDossier, Nav::NavigationTypeOther, true, distante,
         eDecision::RefuseEtAnnonce},
        {"about_blank", QUrl(QStringLiteral("about:blank")), Nav::NavigationTypeOther, true, local,
         eDecision::AccepteEtAnnonce},
        {"commande_lien", QUrl(QStringLiteral("qorvdico:?action=mot")), Nav::NavigationTypeLinkClicked, true, local,
         eDecision::Commande},
        {"commande_script", QUrl(QStringLiteral("qorvetatselection:&x=1")), Nav::NavigationTypeOther, true, local,
         eDecision::Commande},
        {"commande_depuis_distante", QUrl(QStringLiteral("qorvdico:?action=mot")), Nav::NavigationTypeLinkClicked,
         true, distante, eDecision::Refuse},
        {"commande_casse_differente", QUrl(QStringLiteral("QORVDICO-x:?a")), Nav::NavigationTypeLinkClicked, true,
         local, eDecision::RefuseEtAnnonce},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh context for each case, so no field carries over from the row before.
        ContexteNavigation contexte;
        contexte.avecAfficheur = c.avecAfficheur;
        contexte.urlCourante = c.courante;
        contexte.dossiersContenu = {dossier.path()};
        EXPECT_EQ(DecideNavigation(c.url, c.type, true, contexte), c.attendue);
    }
}

// ---------------------------------------------------------------- commands

TEST(LectureCommandes, EtatSelectionEtSesParametres)
{
    struct Cas {
        char const *nom;
        QString url;
        // Whether a state is read at all. The contexte, position, selection, fragment and langue
        // keys must all be present, though each may be empty: "vides" is read, "sans_langue" is
        // not.
        bool lu;
        QString contexte;
        // Reading a position never rejects the command: 1000000000000 is held at the largest int,
        // "abc" and an empty value give 0, and -5 stays -5.
        int position;
        // A null text means "not compared". The row with a broken escape uses it for %E9, which is
        // not complete UTF-8 by itself, while its context is still checked.
        QString selection;
    } const cas[] = {
        {"complet", QStringLiteral("qorvetatselection:&contexte=la%20porte&position=3&selection=porte&fragment=f&"
                                   "langue=fr"),
         true, QStringLiteral("la porte"), 3, QStringLiteral("porte")},
        {"sans_langue", QStringLiteral("qorvetatselection:&contexte=a&position=0&selection=a&fragment="), false, {}, 0,
         {}},
        {"sans_position", QStringLiteral("qorvetatselection:&contexte=a&selection=a&fragment=&langue=fr"), false, {},
         0, {}},
        {"vides", QStringLiteral("qorvetatselection:&contexte=&position=&selection=&fragment=&langue="), true, {}, 0,
         {}},
        {"repetee_premiere_gagne",
         QStringLiteral("qorvetatselection:&contexte=a&contexte=b&position=1&selection=s&fragment=&langue=en"), true,
         QStringLiteral("a"), 1, QStringLiteral("s")},
        {"position_enorme",
         QStringLiteral("qorvetatselection:&contexte=a&position=1000000000000&selection=s&fragment=&langue=en"), true,
         QStringLiteral("a"), std::numeric_limits<int>::max(), QStringLiteral("s")},
        {"position_negative", QStringLiteral("qorvetatselection:&contexte=a&position=-5&selection=s&fragment=&langue="),
         true, QStringLiteral("a"), -5, QStringLiteral("s")},
        {"position_non_numerique",
         QStringLiteral("qorvetatselection:&contexte=a&position=abc&selection=s&fragment=&langue="), true,
         QStringLiteral("a"), 0, QStringLiteral("s")},
        {"echappement_casse",
         QStringLiteral("qorvetatselection:&contexte=%G1%&position=1&selection=%E9&fragment=&langue="), true,
         QStringLiteral("%G1%"), 1, QString()},
        {"autre_scheme", QStringLiteral("qorvdico:&contexte=a&position=1&selection=s&fragment=&langue="), false, {}, 0,
         {}},
        {"pas_une_url", QStringLiteral("n'importe quoi"), false, {}, 0, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Tolerant parsing writes a stray percent sign as %25, which is how "%G1%" can come back
        // from the decoding exactly as it was typed.
        auto const etat = LisEtatSelection(QUrl(c.url, QUrl::TolerantMode));
        // Stops the test on a mismatch, since the lines after it dereference the optional.
        ASSERT_EQ(etat.has_value(), c.lu);
        if (!c.lu)
            continue;
        EXPECT_EQ(QString(etat->contexte), c.contexte);
        EXPECT_EQ(etat->position, c.position);
        if (!c.selection.isNull()) {
            EXPECT_EQ(QString(etat->selection), c.selection);
        }
    }
}

TEST(LectureCommandes, LesParametresSeLisentCommeLeLecteurDesLiens)
{
    // The texts gather the awkward forms: a repeated key, empty pairs, a key without "=", a second
    // "=" inside a value, an encoded plus, a byte that is not UTF-8, an accented key and cut
    // escapes.
    for (char const *texte : {"qorvetatselection:&contexte=a%20b&position=3", "a=1&a=2&b", "&&=x&c=", "k=v=w&y=%4",
                              "x=%2B+%26&w=%e9", "", "=", "&", "a&b&", "cl%C3%A9=val%C3%A9ur", "a=%"}) {
        SCOPED_TRACE(texte);
        ParametresLien const lus = LisParametresLien(texte);
        ParametresLien const attendus = InterpreterQueryString(texte, true);
        // Equal sizes, together with each expected key being found below, prove that the two key
        // sets are identical and that nothing was added.
        ASSERT_EQ(lus.size(), attendus.size());
        // The same keys and, once read as text, the same values.
        for (auto const &[cle, valeur] : attendus) {
            ASSERT_EQ(lus.count(cle), 1u) << cle;
            // Both sides go through the same lookup instead of comparing the stored strings, so
            // the two readers may store a value differently as long as it reads the same.
            EXPECT_EQ(TrouveValeurParametreDeLien(lus, cle), TrouveValeurParametreDeLien(attendus, cle)) << cle;
        }
    }
    // A broken escape stays as written (QUrl's encoded form never holds one).
    EXPECT_EQ(LisParametresLien("z=%G1%").at("z"), "%G1%");
}

TEST(LectureCommandes, MenuContextuelDoubleClicEtLongueur)
{
    EXPECT_EQ(LisPointMenuContextuel(QUrl(QStringLiteral("qorvaffichemenucontextuel:&coordonnayX=12&coordonnayY=-5"))),
              QPoint(12, -5));
    // Both coordinates are required; with one missing there is no point at all, not a point with a
    // zero.
    EXPECT_FALSE(LisPointMenuContextuel(QUrl(QStringLiteral("qorvaffichemenucontextuel:&coordonnayX=12"))));
    // The number stops at the first character that is not a digit, so "1e12" gives 1 and not a
    // power of ten.
    EXPECT_EQ(LisPointMenuContextuel(QUrl(QStringLiteral("qorvaffichemenucontextuel:&coordonnayX=1e12&coordonnayY=2"))),
              QPoint(1, 2));
    EXPECT_EQ(QString(*LisLangueDoubleClic(QUrl(QStringLiteral("qorvdoubleclic:&langue=en")))), QStringLiteral("en"));
    EXPECT_FALSE(LisLangueDoubleClic(QUrl(QStringLiteral("qorvdoubleclic:"))));
    // A command over the size limit is dropped whole.
    QString const enorme = QStringLiteral("qorvetatselection:&contexte=") + QString(2 * 1024 * 1024, QLatin1Char('a')) +
                           QStringLiteral("&position=1&selection=s&fragment=&langue=fr");
    // The command is complete in all else, so only its length can make it fail. The limit lies
    // between this text of a little over 2 MB and the 500 KB context accepted in
    // PontDeScriptEtEntreesAberrantes.
    EXPECT_FALSE(LisEtatSelection(QUrl(enorme)));
}

TEST(LectureCommandes, EchappementPourScript)
{
    struct Cas {
        QString texte;
        QString attendu;
    } const cas[] = {
        {QStringLiteral("l'eau"), QStringLiteral("l\\'eau")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("a\\u000ab\\u000dc")},
        {QString::fromUtf16(u"a\u2028b\u2029"), QStringLiteral("a\\u2028b\\u2029")},
        {QString(QChar(0)) + QStringLiteral("\t"), QStringLiteral("\\u0000\\u0009")},
    };
    for (auto const &c : cas)
        EXPECT_EQ(EchappeChaineApostrophes(c.texte), c.attendu);
    // An empty selection gives no script, not a call with an empty argument.
    EXPECT_TRUE(ScriptMetsSelectionPourDOM(QString()).isEmpty());
    EXPECT_EQ(ScriptMetsSelectionPourDOM(QStringLiteral("l'a")), QStringLiteral("MetsSelectionPourDOM('l\\'a')"));
}

// ---------------------------------------------------------------- viewer without page

class AfficheurSansPage : public ::testing::Test {
protected:
    // Each test gets a new window and viewer, so no earlier report can make a first command look
    // like a repeat. The viewer is never shown and no page is loaded into it.
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(CreeAfficheurHtml(fenetre.get(), nullptr));
        ASSERT_NE(afficheur, nullptr);
    }
    // Hands the text straight to the slot that treats command URLs, so these tests exercise the
    // reading and the signals without any navigation.
    void Commande(QString const &texte) { afficheur->PriseTraiteUrlQorvProtocole(QUrl(texte, QUrl::TolerantMode)); }

    std::unique_ptr<QWidget> fenetre;
    DAfficheurHtmlQWebKit *afficheur = nullptr;
};

TEST_F(AfficheurSansPage, UnRapportIdentiqueNEmetRien)
{
    QSignalSpy selection(afficheur, &DAfficheurHtmlQtAbs::SignalSelection);
    QString const rapport =
        QStringLiteral("qorvetatselection:&contexte=la%20porte&position=3&selection=porte&fragment=&langue=fr");
    Commande(rapport);
    // The same report word for word: the viewer compares it with the state it holds and stays
    // silent.
    Commande(rapport);
    EXPECT_EQ(selection.count(), 1);
    // Only the position moves, from 3 to 4, and that is enough for a new signal although the
    // selected text is the same.
    Commande(QStringLiteral("qorvetatselection:&contexte=la%20porte&position=4&selection=porte&fragment=&langue=fr"));
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(afficheur->DonnePositionSelection(), 4);
    EXPECT_EQ(QString(afficheur->DonneSelectionTexte()), QStringLiteral("porte"));
    EXPECT_EQ(afficheur->DonneLangueSelection(), eLangue::Francais);
    // Incomplete: ignored whole, the state kept.
    Commande(QStringLiteral("qorvetatselection:&contexte=autre&position=1&selection=x"));
    // The report lacks fragment and langue. Neither its text nor its context is taken over, so no
    // mixture of old and new state can appear.
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(QString(afficheur->DonneContexteSelection()), QStringLiteral("la porte"));
}

TEST_F(AfficheurSansPage, LangueDeLaSelection)
{
    struct Cas {
        char const *langue;
        eLangue attendue;
    } const cas[] = {{"fr", eLangue::Francais}, {"en", eLangue::Anglais}, {"FR", eLangue::Invalide},
                     {"", eLangue::Invalide}, {"fr-CA", eLangue::Invalide}};
    // Raised for each case so that no two reports are equal. "FR", the empty language and "fr-CA"
    // all give Invalide, and the count keeps each report new whatever the viewer compares.
    int position = 0;
    for (auto const &c : cas) {
        Commande(QStringLiteral("qorvetatselection:&contexte=a&position=%1&selection=a&fragment=&langue=%2")
                     .arg(++position)
                     .arg(QLatin1String(c.langue)));
        // The codes must match exactly, in lower case and without a region: "fr" is known, "FR"
        // and "fr-CA" are not.
        EXPECT_EQ(afficheur->DonneLangueSelection(), c.attendue) << c.langue;
    }
}

TEST_F(AfficheurSansPage, DoubleClicMenuEtLiens)
{
    QSignalSpy doubleClic(afficheur, &DAfficheurHtmlQtAbs::SignalDoubleCliquay);
    QSignalSpy url(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    QSignalSpy menuSelection(afficheur, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection);
    Commande(QStringLiteral("qorvdoubleclic:&langue=en"));
    ASSERT_EQ(doubleClic.count(), 1);
    // The command carries only a language, so the signal's first argument stays empty and the
    // language travels in the second.
    EXPECT_EQ(doubleClic.first().at(0).toString(), QString());
    EXPECT_EQ(doubleClic.first().at(1).toString(), QStringLiteral("en"));
    Commande(QStringLiteral("qorvdoubleclic:"));
    // Without its langue parameter the double click is dropped, so the count does not move.
    EXPECT_EQ(doubleClic.count(), 1);
    for (char const *lien : {"qorvdico:?action=mot", "qorvstatistiques:?a=1", "qorvinfobulle:?b=2"})
        Commande(QString::fromLatin1(lien));
    EXPECT_EQ(url.count(), 3);
    Commande(QStringLiteral("qorvinconnu:?x"));
    Commande(QStringLiteral("https://exemple.org"));
    // Neither an unknown scheme nor an ordinary web address raises the URL signal when it comes in
    // as a command; only the three schemes above were counted.
    EXPECT_EQ(url.count(), 3);
    // A clicked file URL ending in menu_selection is not a real destination: it raises the
    // selection menu's signal.
    afficheur->SimuleLienCliquay(QUrl(QStringLiteral("file:///tmp/menu_selection")));
    EXPECT_EQ(menuSelection.count(), 1);
    // A context menu: the event lives only while it is emitted, then is freed
    // (AddressSanitizer would see either fault).
    QPoint recu;
    // Starts at a value the viewer is not expected to send, so finding Mouse afterwards proves
    // that the handler ran and wrote it.
    QContextMenuEvent::Reason raison = QContextMenuEvent::Keyboard;
    // The handler copies the position and the reason, because the event may not be used once the
    // signal has returned.
    QObject::connect(afficheur, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, afficheur,
                     [&](QContextMenuEvent *e) {
                         recu = e->pos();
                         raison = e->reason();
                     });
    Commande(QStringLiteral("qorvaffichemenucontextuel:&coordonnayX=30&coordonnayY=40"));
    EXPECT_EQ(recu, QPoint(30, 40));
    EXPECT_EQ(raison, QContextMenuEvent::Mouse);
    Commande(QStringLiteral("qorvaffichemenucontextuel:&coordonnayY=40"));
    // A menu command without its X coordinate emits nothing, so the point from the previous
    // command is still there.
    EXPECT_EQ(recu, QPoint(30, 40));
}

TEST_F(AfficheurSansPage, PontDeScriptEtEntreesAberrantes)
{
    // The object that a page's script calls through the web channel. Its slot must lead to the
    // same treatment as Commande, with the same reading and the same signal.
    auto *pont = afficheur->DonneInterfaceWebChannel();
    ASSERT_NE(pont, nullptr);
    QSignalSpy selection(afficheur, &DAfficheurHtmlQtAbs::SignalSelection);
    pont->EnvoieSignalTraiteUrlQorvProtocole(
        QStringLiteral("qorvetatselection:&contexte=b&position=1&selection=b&fragment=&langue=en"));
    EXPECT_EQ(selection.count(), 1);
    // 10 MB: dropped before it is read.
    pont->EnvoieSignalTraiteUrlQorvProtocole(QStringLiteral("qorvetatselection:&contexte=") +
                                             QString(10 * 1024 * 1024, QLatin1Char('z')) +
                                             QStringLiteral("&position=1&selection=c&fragment=&langue=en"));
    // The selection "c" differs from the earlier "b", so had the command been read it would have
    // raised a second signal; the count of 1 shows it was dropped and not merely taken for a
    // repeat.
    EXPECT_EQ(selection.count(), 1);
    // A 500 KB context is read.
    pont->EnvoieSignalTraiteUrlQorvProtocole(QStringLiteral("qorvetatselection:&contexte=") +
                                             QString(500 * 1024, QLatin1Char('y')) +
                                             QStringLiteral("&position=1&selection=c&fragment=&langue=en"));
    EXPECT_EQ(selection.count(), 2);
    // 500 * 1024 is 512000 characters, so the context is kept whole and not cut to some shorter
    // length.
    EXPECT_EQ(afficheur->DonneContexteSelection().Longueur(), 500 * 1024);
    pont->EnvoieSignalTraiteUrlQorvProtocole(QString());
    pont->FindText(QStringLiteral("porte"), 0x7FFFFFFF, 3);
    // Values that a page can send but that are no scroll position. The calls have no result to
    // check: the test asks that they return and that none of them passes for a selection.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    pont->EnregistrePositionScroll(nan, std::numeric_limits<double>::infinity());
    EXPECT_EQ(selection.count(), 2);
}

TEST_F(AfficheurSansPage, ZoomSansScriptsAccessibles)
{
    // States the precondition: with no page loaded, a script meant for the page has to wait in the
    // state's list.
    ASSERT_FALSE(afficheur->JavascriptEstAccessible());
    afficheur->PriseZoom(1.25);
    EXPECT_DOUBLE_EQ(afficheur->DonneZoom(), 1.25);
    // The zoom factor is remembered by the viewer, but its script is not put among the waiting
    // ones, unlike the selection script below.
    for (auto const &s : afficheur->DonneEtat().mesScriptsEnAttente)
        EXPECT_FALSE(s.script.startsWith(QStringLiteral("dispatch_zoom("))) << s.script.toStdString();
    // The empty selection goes first, so the last waiting script must come from the second call.
    afficheur->MetsSelectionPourDOM(UniChaine());
    afficheur->MetsSelectionPourDOM(UniChaine(u"l'eau"));
    ASSERT_FALSE(afficheur->DonneEtat().mesScriptsEnAttente.isEmpty());
    EXPECT_EQ(afficheur->DonneEtat().mesScriptsEnAttente.last().script, QStringLiteral("MetsSelectionPourDOM('l\\'eau')"));
}

// ---------------------------------------------------------------- page script in QJSEngine

constexpr char kPageXhtml[] =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\"><body>"
    "<p id=\"p1\">La <a id=\"l1\" data-fragment=\"porte_1\" href=\"qorvdico:?action=mot\">porte</a> claque.</p>"
    "<div lang=\"en\"><p id=\"p2\">The door</p></div></body></html>";

TEST(ScriptPageAfficheur, CommandesEtFonctionsDansLeHarnais)
{
    fixture::AssureApplicationScriptsPage();
    // The page is built as a document before the staged script is loaded into it, because the
    // script's functions are then called on its elements.
    fixture::ScriptsPage page(kPageXhtml);
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(ScriptStage().toStdString())) << page.Erreur();
    // The selected text holds an apostrophe, an ampersand and an equals sign. Left unencoded, "&"
    // would end the parameter and the reader would get only "l'a ".
    QString const commande =
        page.Evalue(QStringLiteral("window.qorvCommandeEtatSelection(\"l'a & b=c\", document.getElementById('p1'), 3, "
                                   "document.getElementById('l1'))"))
            .toString();
    EXPECT_TRUE(commande.startsWith(QStringLiteral("qorvetatselection:&contexte="))) << commande.toStdString();
    // The command written by the page script is read by the C++ reader, so this checks that the
    // two sides agree on names and encoding.
    auto const etat = LisEtatSelection(QUrl(commande));
    ASSERT_TRUE(etat) << commande.toStdString();
    EXPECT_EQ(QString(etat->selection), QStringLiteral("l'a & b=c"));
    EXPECT_EQ(etat->position, 3);
    EXPECT_EQ(QString(etat->fragment), QStringLiteral("porte_1"));
    // The language is found by climbing from the element: p1 has none of its own and gets "fr"
    // from the html element, whereas p2 gets "en" from the div around it.
    EXPECT_EQ(QString(etat->langue), QStringLiteral("fr"));
    EXPECT_EQ(page.Evalue(QStringLiteral("window.qorvLangueDe(document.getElementById('p2'))")).toString(),
              QStringLiteral("en"));
    // Without the bridge the command goes by navigation; with it, through it.
    page.Evalue(QStringLiteral("window.qorvEnvoie('qorvdoubleclic:&langue=fr')"));
    // Must hold before the first navigation is read by index.
    ASSERT_EQ(page.Navigations().size(), 1u);
    EXPECT_EQ(page.Navigations()[0], "qorvdoubleclic:&langue=fr");
    page.Evalue(QStringLiteral("var recus = []; window.channel = {objects: {InterfaceWebChannelDAfficheurHtmlQWebKit: "
                               "{EnvoieSignalTraiteUrlQorvProtocole: function (l) { recus.push(l); }}}};"
                               "window.qorvEnvoie('qorvdico:?a=1')"));
    EXPECT_EQ(page.Evalue(QStringLiteral("recus.join('|')")).toString(), QStringLiteral("qorvdico:?a=1"));
    EXPECT_EQ(page.Navigations().size(), 1u);
    page.Evalue(QStringLiteral("window.MetsSelectionPourDOM('l\\'a\\u2028b'); window.dispatch_zoom(1.5); "
                               "window.dispatch_zoom('x')"));
    EXPECT_EQ(page.Evalue(QStringLiteral("window.qorvSelectionPourDOM")).toString(), QString::fromUtf16(u"l'a\u2028b"));
    // The second dispatch_zoom call gave "x", which is no number, and the script kept the earlier
    // factor instead of storing it.
    EXPECT_EQ(page.Evalue(QStringLiteral("window.qorvFacteurZoom")).toNumber(), 1.5);
    // The viewer calls page functions by name in script text, so renaming one in the page script
    // breaks the call without any compile error. This loop catches that.
    for (char const *f : {"changeCouleurSurlignay", "dispatch_zoom", "cacherMenuSelection", "afficherMenuSelection",
                          "MetsSelectionPourDOM"})
        EXPECT_EQ(page.Evalue(QStringLiteral("typeof window.%1").arg(QLatin1String(f))).toString(), QStringLiteral("function"))
            << f;
}

// ---------------------------------------------------------------- real engine

QString PageReelle()
{
    // The tests count on this exact text. p1 reads "La porte claque fort.", which puts "porte" at
    // offset 3, and p2 has "door" from 4 to 8. The script is named by a relative address, so it is
    // found only through the content folder. The .invalid hosts are reserved names that never
    // resolve.
    return QStringLiteral(
        "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"/>"
        "<script src=\"quorvel_afficheur.js\"></script></head><body>"
        "<p id=\"p1\">La <span data-fragment=\"porte_1\" id=\"mot\">porte</span> claque "
        "<mark class=\"surlignay\" id=\"m\">fort</mark>.</p>"
        "<div lang=\"en\"><p id=\"p2\">The door slams.</p></div>"
        "<a id=\"web\" href=\"https://exemple.invalid/\">web</a>"
        "<a id=\"mail\" href=\"mailto:a@exemple.invalid\">mail</a>"
        "<a id=\"inconnu\" href=\"schemeinconnu:xyz\">inconnu</a>"
        "<a id=\"dico\" href=\"qorvdico:?action=mot&amp;fragment=porte\">dico</a>"
        "</body></html>");
}

// What the desktop would be handed to open.
class RecepteurUrls : public QObject {
    Q_OBJECT

public:
    QStringList *liste = nullptr;

public slots:
    // QDesktopServices calls this by its name as a string, so it has to be a slot of a class with
    // Q_OBJECT; that is also why the file includes its own moc output at the end.
    void Ouvre(QUrl const &url) { liste->append(url.toString()); }
};

class AfficheurReel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing script would otherwise show up only as a long wait for qorvEnvoie; this fails
        // at once and names the path.
        ASSERT_TRUE(QFile::exists(ScriptStage())) << ScriptStage().toStdString();
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(600, 400);
        auto *disposition = new QVBoxLayout(fenetre.get());
        afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(CreeAfficheurHtml(fenetre.get(), nullptr));
        ASSERT_NE(afficheur, nullptr);
        disposition->addWidget(afficheur);
        fenetre->show();
        // Given before the HTML, since the page's relative script address is resolved against this
        // folder.
        afficheur->PrendsCheminContenu(UniChaine(DossierStage()));
        afficheur->PrendsHtml(UniChaine(PageReelle()), false);
        // Three waits in order: the page accepts scripts, the staged script has defined its
        // functions, and the bridge object has arrived. Without the last one, qorvEnvoie would
        // send its commands by navigation and the bridge would go untested.
        ASSERT_TRUE(QTest::qWaitFor([&] { return afficheur->JavascriptEstAccessible(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(QStringLiteral("typeof qorvEnvoie")) == "function"; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Evalue(QStringLiteral("String(!!(window.channel && window.channel.objects && "
                                             "window.channel.objects.InterfaceWebChannelDAfficheurHtmlQWebKit))")) ==
                       "true";
            },
            10000));
    }

    QString Evalue(QString const &script) { return essais_ouvrages::Evalue(afficheur, script); }

    // Selects the characters from debut up to but not including fin in the element's first child,
    // which must be a text node. "mot", 0, 5 selects "porte". Older ranges are removed first, and
    // the final 1 gives the evaluation a plain value to return.
    void Selectionne(QString const &id, int debut, int fin)
    {
        Evalue(QStringLiteral("(function(){var n=document.getElementById('%1').firstChild;var r=document.createRange();"
                              "r.setStart(n,%2);r.setEnd(n,%3);var s=getSelection();s.removeAllRanges();s.addRange(r);"
                              "return 1;})()")
                   .arg(id)
                   .arg(debut)
                   .arg(fin));
    }

    std::unique_ptr<QWidget> fenetre;
    DAfficheurHtmlQWebKit *afficheur = nullptr;
};

TEST_F(AfficheurReel, UneSelectionParScriptDonneUnSeulSignal)
{
    QSignalSpy selection(afficheur, &DAfficheurHtmlQtAbs::SignalSelection);
    Selectionne(QStringLiteral("mot"), 0, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection.count() >= 1; }, 5000));
    // The wait above ends at the first signal; this pause leaves time for a surplus one, which the
    // exact count then reveals.
    QTest::qWait(400);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.first().first().toString(), QStringLiteral("porte"));
    // The context is the text of the whole paragraph, including what lies in nested elements such
    // as the mark, and not just the text node that was selected.
    EXPECT_EQ(QString(afficheur->DonneContexteSelection()), QStringLiteral("La porte claque fort."));
    // Counted in that context and not in the span: the selection starts at 0 in its own node, but
    // "La " puts three characters before it.
    EXPECT_EQ(afficheur->DonnePositionSelection(), 3);
    EXPECT_EQ(QString(afficheur->DonneFragmentSelection()), QStringLiteral("porte_1"));
    EXPECT_EQ(afficheur->DonneLangueSelection(), eLangue::Francais);
    // The same selection again: nothing.
    Selectionne(QStringLiteral("mot"), 0, 5);
    QTest::qWait(400);
    // Setting the same range again removes and restores the selection in the page, yet the report
    // is equal to the last one and stays silent.
    EXPECT_EQ(selection.count(), 1);
    Selectionne(QStringLiteral("p2"), 4, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection.count() == 2; }, 5000));
    EXPECT_EQ(QString(afficheur->DonneSelectionTexte()), QStringLiteral("door"));
    EXPECT_EQ(afficheur->DonneLangueSelection(), eLangue::Anglais);
    EXPECT_EQ(afficheur->DonnePositionSelection(), 4);
}

TEST_F(AfficheurReel, DoubleClicMenuContextuelEtMenuDeSelection)
{
    QSignalSpy doubleClic(afficheur, &DAfficheurHtmlQtAbs::SignalDoubleCliquay);
    QSignalSpy menuSelection(afficheur, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection);
    // The null point means "no event yet" for the wait below, so the click must not be sent at (0,
    // 0).
    QPoint point;
    QObject::connect(afficheur, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, afficheur,
                     [&](QContextMenuEvent *e) { point = e->pos(); });
    // The event is fired on the paragraph and must bubble, so that a listener placed higher in the
    // document can hear it.
    Evalue(QStringLiteral("document.getElementById('p2').dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));"
                          "1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return doubleClic.count() == 1; }, 5000));
    EXPECT_EQ(doubleClic.first().at(1).toString(), QStringLiteral("en"));
    Evalue(QStringLiteral("document.getElementById('p1').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, "
                          "cancelable: true, clientX: 21, clientY: 17})); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !point.isNull(); }, 5000));
    EXPECT_EQ(point, QPoint(21, 17));
    Selectionne(QStringLiteral("mot"), 0, 5);
    // The viewer has to have received the selection before the menu is asked for; the report comes
    // asynchronously.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !afficheur->DonneSelectionTexte().EstVide(); }, 5000));
    // The click needs the element that afficherMenuSelection puts in the page, so both steps run
    // in one script, in this order.
    Evalue(QStringLiteral("afficherMenuSelection(); document.getElementById('qorv_menu_selection').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuSelection.count() == 1; }, 5000));
}

TEST_F(AfficheurReel, LiensRefusesAnnoncesEtRienNEstOuvert)
{
    QStringList ouverts;
    RecepteurUrls receveur;
    receveur.liste = &ouverts;
    // From here a request to open such a URL outside the program lands in the list instead of
    // starting a mail client or another program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receveur, "Ouvre");
    QDesktopServices::setUrlHandler(QStringLiteral("schemeinconnu"), &receveur, "Ouvre");
    QSignalSpy url(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    QUrl const avant = afficheur->DonneUrlPageCourante();
    for (char const *id : {"web", "mail", "inconnu"})
        Evalue(QStringLiteral("document.getElementById('%1').click(); 1").arg(QLatin1String(id)));
    (void)QTest::qWaitFor([&] { return url.count() >= 3; }, 5000);
    // Extra time for an opening that would come after the signals; the empty list below means
    // little without it.
    QTest::qWait(300);
    QStringList recus;
    for (auto const &s : url)
        recus << s.first().toUrl().scheme();
    // Each scheme is looked for separately, so neither the order of the announcements nor an
    // additional one matters.
    EXPECT_TRUE(recus.contains(QStringLiteral("https"))) << recus.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(recus.contains(QStringLiteral("mailto"))) << recus.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(recus.contains(QStringLiteral("schemeinconnu"))) << recus.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ouverts.isEmpty()) << ouverts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(afficheur->DonneUrlPageCourante(), avant);
    // The staged script's function is still defined, so the page itself was not replaced by one of
    // the refused targets.
    EXPECT_EQ(Evalue(QStringLiteral("typeof qorvEnvoie")), QStringLiteral("function"));
    // The handlers must go before receveur, a local object, is destroyed. The checks above are
    // expectations that do not end the test, so a failure still reaches these two lines.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("schemeinconnu"));
}

TEST_F(AfficheurReel, LesSchemesDeCommandeParLienLocationEtPont)
{
    // One spy for the three routes. Each step waits for its own count, so a route that stays
    // silent is known by the step that fails.
    QSignalSpy url(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    // By a clicked link.
    Evalue(QStringLiteral("document.getElementById('dico').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return url.count() == 1; }, 5000));
    EXPECT_EQ(url.last().first().toUrl().scheme(), QStringLiteral("qorvdico"));
    // By a script's location change.
    Evalue(QStringLiteral("location.href = 'qorvstatistiques:?n=1'; 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return url.count() == 2; }, 5000));
    EXPECT_EQ(url.last().first().toUrl().scheme(), QStringLiteral("qorvstatistiques"));
    // Through the bridge.
    Evalue(QStringLiteral("qorvEnvoie('qorvinfobulle:?b=2'); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return url.count() == 3; }, 5000));
    EXPECT_EQ(url.last().first().toUrl().scheme(), QStringLiteral("qorvinfobulle"));
    // The page stays.
    EXPECT_EQ(Evalue(QStringLiteral("typeof qorvEnvoie")), QStringLiteral("function"));
}

TEST_F(AfficheurReel, SurlignageZoomEtSelectionPourDOM)
{
    // A running search turns the highlight to #F0F0F0 and ending it brings #F6F688 back. Waiting
    // for the first value makes sure the second is a real change.
    afficheur->RechercheTexte(QStringLiteral("porte"), {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(QStringLiteral("String(window.qorvCouleurSurlignay)")) == "#F0F0F0"; }, 5000));
    afficheur->CallbackNettoyerRecherche();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(QStringLiteral("String(window.qorvCouleurSurlignay)")) == "#F6F688"; }, 5000));
    // The engine gives colours back in decimal: F6 is 246 and 88 is 136. The check is on the mark
    // element, so it shows that the colour was applied and not merely stored.
    EXPECT_EQ(Evalue(QStringLiteral("document.getElementById('m').style.backgroundColor")),
              QStringLiteral("rgb(246, 246, 136)"));
    afficheur->PriseZoom(1.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(QStringLiteral("String(window.qorvFacteurZoom)")) == "1.5"; },
                                5000));
    // Holds the characters that need escaping in the script. The last one, a backslash, would
    // escape the closing apostrophe if it were left as it is.
    QString const etat = QString::fromUtf16(u"l'eau\nde\r\nla\u2028source\u2029\\");
    afficheur->MetsSelectionPourDOM(UniChaine(etat));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Evalue(QStringLiteral("String(window.qorvSelectionPourDOM)")) == etat; }, 5000));
}


TEST(AfficheurPageDistante, NiPontNiCommandeNiFichier)
{
    // An HTTPS page from a local server stands for foreign content: it was neither handed over as
    // HTML nor taken from the content folder.
    serveurs_test::ServeurHttpTest serveur(serveurs_test::ServeurHttpTest::Mode::Https);
    serveurs_test::Reponse page;
    page.entetes = {{"Content-Type", "text/html; charset=utf-8"}};
    page.corps = "<!DOCTYPE html><html><body><p id='p'>dehors</p>"
                 "<a id='dico' href='qorvdico:?action=mot'>d</a>"
                 "<a id='fichier' href='file:///etc/hostname'>f</a></body></html>";
    serveur.Scripte("/page", page);
    QWidget fenetre;
    auto *disposition = new QVBoxLayout(&fenetre);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(CreeAfficheurHtml(&fenetre, nullptr));
    ASSERT_NE(afficheur, nullptr);
    disposition->addWidget(afficheur);
    fenetre.resize(400, 300);
    fenetre.show();
    QSignalSpy commandes(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    QSignalSpy selection(afficheur, &DAfficheurHtmlQtAbs::SignalSelection);
    bool certificatPresente = false;
    QUrl const adresse(serveur.Url(QStringLiteral("/page")));
    // The test authority is not the engine's: its certificate is taken here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return afficheur->PreteWebPage() != nullptr; }, 10000));
    // Connected once the page object exists and before the address is given, since the certificate
    // error comes during the load and unanswered would leave the page unloaded.
    QObject::connect(qobject_cast<QWebEnginePage *>(afficheur->PreteWebPage()), &QWebEnginePage::certificateError,
                     afficheur, [&](QWebEngineCertificateError erreur) {
                         certificatPresente = true;
                         erreur.acceptCertificate();
                     });
    afficheur->PrendsUrl(adresse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return afficheur->JavascriptEstAccessible(); }, 30000));
    auto evalue = [&](QString const &script) { return essais_ouvrages::Evalue(afficheur, script); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return evalue(QStringLiteral("document.getElementById('p') ? 1 : 0")) == "1"; },
                                10000))
        << "certificate: " << certificatPresente;
    // The transport object is what a page needs to reach the web channel; its absence means this
    // page has no way to the bridge.
    EXPECT_EQ(evalue(QStringLiteral("typeof qt === 'undefined' || !qt.webChannelTransport ? 'non' : 'oui'")),
              QStringLiteral("non"));
    // Loading the page may itself have announced its address, so the spy is emptied and only the
    // attempts below are counted.
    commandes.clear();
    // Four attempts in one script: a selection command by location, a command link, a link to a
    // local file and a location change to that file.
    evalue(QStringLiteral("location.href = 'qorvetatselection:&contexte=a&position=1&selection=a&fragment=&langue=fr';"
                          "document.getElementById('dico').click();"
                          "document.getElementById('fichier').click(); location.href = 'file:///etc/hostname'; 1"));
    // Nothing is expected to arrive, so there is no condition to wait for, only a fixed time in
    // which a command could have come through.
    QTest::qWait(1500);
    // Other announcements are allowed, such as one for a refused file link; what must not appear
    // is a URL whose scheme starts with "qorv".
    for (auto const &s : commandes)
        EXPECT_NE(s.first().toUrl().scheme().left(4), QStringLiteral("qorv")) << s.first().toUrl().toString().toStdString();
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(afficheur->DonneSelectionTexte().Longueur(), 0);
    // The viewer still shows the remote page: the scheme has not become "file", and the paragraph
    // read below is the one the server sent.
    EXPECT_EQ(afficheur->DonneUrlPageCourante().scheme(), QStringLiteral("https"));
    EXPECT_EQ(evalue(QStringLiteral("document.getElementById('p').textContent")), QStringLiteral("dehors"));
}

} // namespace

#include "AfficheurProgrammeTest.moc"
