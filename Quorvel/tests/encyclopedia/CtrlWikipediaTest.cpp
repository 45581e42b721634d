// The encyclopedia work's controller on the staged transformer and the local
// HTTPS fake of the service: the readers of the service's answers, addresses
// and titles, page loads and their failures, the asynchronous address
// look-up, the work without transformer or without service, and its state.

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlWikipedia.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"
#include "Quorvel/application-core/Appli.h"
#include "libnetkit/http/ReponseRequete.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

using soutien_quorvel::Encyclopedie;
using soutien_quorvel::Installation;

namespace {

// States are given back through Libere(), not delete, so a plain unique_ptr would release them the
// wrong way; EtatPage below ties this deleter to the pointer.
struct LibereEtat {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatPage = std::unique_ptr<EtatAbstrait, LibereEtat>;

// Stands in for the window the controller drives. It shows nothing: it writes the calls to journal
// in the order they come and keeps the scripts apart, so a test can check both what was asked and
// when.
class FenetreEssai : public IFenOuvrages {
public:
    explicit FenetreEssai(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    // 33 is an arbitrary mark: finding it in a state made by CreeEtat proves that the controller
    // asked the window for its scroll position.
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *etat) override { etat->Defilement = 33; }
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override { scripts << QString(script); }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

    ContextePerso *contexte;
    QStringList journal;
    QStringList scripts;
};

// Finds a real lexicon word to hand to the controller. The search may return other spellings or
// languages, so the first form that matches both exactly and gives a result with a non-empty
// fragment is taken. Returns null when there is none; callers must check before use.
std::unique_ptr<InterfaceRovavo_MotResultat> MotDeLexique(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

// One page load's answer as the window receives it.
struct Livraison {
    // nombre counts the calls of the callback, so a test can tell an answer that did not come from
    // one that came, whatever the answer holds.
    std::shared_ptr<ReponseRequete> reponse;
    int serie = 0;
    int nombre = 0;
};

// Gives a test a controller on the recording window and the application's own context. fenetre is
// declared before ctrl because the controller is built on its raw pointer: members are destroyed
// in reverse order, so the window outlives it.
class Encyclopedie_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = Appli::Instance() ? Appli::Instance()->DonneContextePerso() : nullptr;
        ASSERT_NE(contexte, nullptr);
        fenetre = std::make_unique<FenetreEssai>(contexte);
        // The preferences are a shared instance: they are created here when none exists, and creee
        // remembers it so that TearDown releases what this fixture made and leaves an earlier
        // instance alone.
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        if (creee)
            PrefsQt::Cree(contexte);
        ctrl = std::make_unique<CtrlWikipedia>(fenetre.get());
        ASSERT_TRUE(ctrl->EstDisponible());
        ASSERT_TRUE(ctrl->EstServiceConfigure());
    }
    void TearDown() override
    {
        // The controller goes before the preferences, the reverse of the order of creation.
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so ctrl may be null
        // here; reset accepts that.
        ctrl.reset();
        if (creee)
            PrefsQt::LibereInstance();
    }
    // Sets the current address, then starts the load, and returns the load's serial number, or -1
    // as unsigned when nothing was started. The callback holds l by reference, so l must stay
    // alive as long as the answer can still come.
    unsigned Charge(QString const &adresse, Livraison &l)
    {
        ctrl->MetsUrl(UniChaine(adresse));
        return ctrl->LanceChargementPage(UniChaine(adresse), [&l](std::shared_ptr<ReponseRequete> r, int serie) {
            l.reponse = std::move(r);
            l.serie = serie;
            ++l.nombre;
        });
    }
    static bool Attends(Livraison const &l, int ms = 10000)
    {
        // qWaitFor runs the event loop while it waits; a blocking wait would keep the callback
        // from being delivered. It returns false if the time runs out.
        return QTest::qWaitFor([&l] { return l.nombre > 0; }, ms);
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<FenetreEssai> fenetre;
    std::unique_ptr<CtrlWikipedia> ctrl;
    bool creee = false;
};

} // namespace

TEST(ReponsesEncyclopedie, RechercheOuverte)
{
    UniChaine const hote(u"fr.test");
    struct Cas {
        char const *nom;
        QByteArray reponse;
        char16_t const *attendu;
    };
    // 10 << 20 is 10,485,760 spaces. Put between two brackets they make a valid, empty array, so
    // this case is about size; the 600 opening brackets below are about depth and are not closed.
    QByteArray const dix(10 << 20, ' ');
    QByteArray profond;
    for (int i = 0; i < 600; ++i)
        profond += '[';
    Cas const cas[] = {
        {"trouvee", R"(["maison",["Maison"],[""],["https://fr.test/wiki/Maison"]])", u"https://fr.test/wiki/Maison"},
        {"echappements", R"(["a",[],[],["https://fr.test/wiki/Caf\u00e9_\u0028x\u0029"]])", u"https://fr.test/wiki/Caf\u00E9_(x)"},
        {"guillemets refuses", R"(["a",[],[],["https://fr.test/wiki/\"x\""]])", u""},
        {"vide", "", u""},
        {"tronquee", R"(["maison",["Maison"],[""],["https://fr.te)", u""},
        {"pas du JSON", "<html>", u""},
        {"dernier tableau vide", R"(["vide",[],[],[]])", u""},
        {"dernier element pas un tableau", R"(["x",[],"https://fr.test/wiki/X"])", u""},
        {"pas une chaine", R"(["x",[],[],[12]])", u""},
        {"autre hote", R"(["x",[],[],["https://ailleurs.test/wiki/X"]])", u""},
        {"http", R"(["x",[],[],["http://fr.test/wiki/X"]])", u""},
        {"javascript", R"j(["x",[],[],["javascript:alert(1)"]])j", u""},
        {"objet", R"({"a":1})", u""},
        {"profond", profond, u""},
        {"dix megaoctets", "[" + dix + "]", u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each refused answer gives the same empty string, whether it is cut short, of the wrong
        // type or on another host, so a caller has one test to make.
        EXPECT_EQ(QString(encyclopedie::LisReponseRechercheOuverte(c.reponse, hote)), QString::fromUtf16(c.attendu));
    }
}

TEST(ReponsesEncyclopedie, LiensLangues)
{
    struct Cas {
        char const *nom;
        QByteArray reponse;
        char16_t const *attendu;
    };
    // The title sits under "*" in the entry whose "lang" is the wanted one, wherever it stands in
    // the list: with "de" then "fr", the result is "C". An entry whose language or title is a
    // number is passed over, not converted.
    Cas const cas[] = {
        {"lien", R"({"query":{"pages":{"1":{"langlinks":[{"lang":"fr","*":"Chat"}]}}}})", u"Chat"},
        {"echappements", R"({"query":{"pages":{"1":{"langlinks":[{"lang":"fr","*":"Caf\u00e9 \"noir\""}]}}}})",
         u"Caf\u00E9 \"noir\""},
        {"autre langue", R"({"query":{"pages":{"1":{"langlinks":[{"lang":"de","*":"Katze"}]}}}})", u""},
        {"plusieurs", R"({"query":{"pages":{"1":{"langlinks":[{"lang":"de","*":"K"},{"lang":"fr","*":"C"}]}}}})", u"C"},
        {"sans page", R"({"query":{}})", u""},
        {"mauvais types", R"({"query":{"pages":{"1":{"langlinks":[{"lang":1,"*":"C"},{"lang":"fr","*":2}]}}}})", u""},
        {"tronquee", R"({"query":{"pages":{"1":{"langlinks":[{"lang":"fr","*":"Ch)", u""},
        {"vide", "", u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(encyclopedie::LisReponseLiensLangues(c.reponse, QStringLiteral("fr"))),
                  QString::fromUtf16(c.attendu));
    }
}

TEST_F(Encyclopedie_, AdressesEtTitres)
{
    QString const maison = Encyclopedie().Article(QStringLiteral("Maison"));
    QString http = maison;
    // Replaces the five characters of "https" by the four of "http", leaving the rest of the
    // address as it was.
    http.replace(0, 5, QStringLiteral("http"));
    // "http:" made https before it is compared or stored.
    EXPECT_TRUE(ctrl->MetsUrl(UniChaine(http)));
    EXPECT_EQ(QString(ctrl->DonneUrlCourante()), maison);
    EXPECT_EQ(QString(ctrl->DonneTitreArticle()), QStringLiteral("Maison"));
    // MetsUrl answers whether the address changed. The http form was stored as https, so giving
    // the https form now changes nothing and returns false.
    EXPECT_FALSE(ctrl->MetsUrl(UniChaine(maison)));
    EXPECT_TRUE(ctrl->EstArticle(UniChaine(maison)));
    EXPECT_EQ(QString(ctrl->DonneTitrePage(UniChaine(), false)), QStringLiteral("Encyclopédie Wikipédia - Maison"));

    // An image page keeps the article's title.
    QString const image = Encyclopedie().Article(QStringLiteral("Fichier:Toit_rouge.jpg"));
    // This must follow the load of the "Maison" address above: the title checked next is the one
    // kept from that article, since the image address does not contain it.
    EXPECT_TRUE(ctrl->MetsUrl(UniChaine(image)));
    EXPECT_TRUE(ctrl->EstPageImage(UniChaine(image)));
    EXPECT_EQ(QString(ctrl->DonneTitreArticle()), QStringLiteral("Maison"));
    // The image's name is shown without its "Fichier:" prefix and with the underscore turned into
    // a space.
    EXPECT_EQ(QString(ctrl->DonneTitrePage(UniChaine(), false)),
              QStringLiteral("Image Wikipédia - Maison : Toit rouge.jpg"));

    // A state's work name for an image: 20 characters at most, then "…".
    EtatPage const etat(ctrl->CreeEtat());
    // The address and the work name are checked on the derived type; the cast also proves that
    // CreeEtat made an encyclopedia state.
    auto const *wiki = dynamic_cast<EtatWikipedia const *>(etat.get());
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(QString(wiki->DonneAdresse()), image);
    EXPECT_EQ(QString(wiki->ChaineMot), QStringLiteral("Maison"));
    // "Image Wikipédia : " takes 18 characters, which leaves two for the image's name: "To", then
    // the ellipsis.
    EXPECT_EQ(QString(wiki->Ouvrage), QStringLiteral("Image Wikipédia : To\u2026"));
    // The value written by FenetreEssai::MemoriseEtat.
    EXPECT_EQ(wiki->Defilement, 33);

    EXPECT_EQ(QString(ctrl->DonneNomPageLocale(1)), QStringLiteral("PageAttenteWikiFR.html"));
    EXPECT_EQ(QString(ctrl->DonneNomPageLocale(2)), QStringLiteral("PageErreurWikiFR.html"));
    EXPECT_EQ(QString(ctrl->DonneNomPageLocale(0)), QStringLiteral("PageAdulteWikiFR.html"));
    // A kind outside 0 to 2 is no error: the name is reduced to its suffix. The loop below
    // therefore stops at 2 when it looks for the installed pages.
    EXPECT_EQ(QString(ctrl->DonneNomPageLocale(7)), QStringLiteral("FR.html"));
    QString const dossier = QString(CtrlWikipedia::DonneDossierEncyclopedie());
    for (int genre = 0; genre < 3; ++genre)
        EXPECT_TRUE(QFileInfo::exists(dossier + QLatin1Char('/') + QString(ctrl->DonneNomPageLocale(genre)))) << dossier.toStdString();

    EXPECT_TRUE(ctrl->EstLienInterne(ctrl->DonnePrefixeInterne() + UniChaine(u"legal.html")));
    ctrl->MetsUrl(ctrl->DonnePrefixeInterne() + UniChaine(u"legal.html"));
    EXPECT_EQ(QString(ctrl->DonneResume()), QStringLiteral("Avis de non-responsabilité"));

    // The scripts after loading: with both languages, the translation links too,
    // their texts as string literals.
    ctrl->ExecuteScriptsPage();
    // An assertion that stops the test, since the checks below index into the list. The first
    // three scripts are compared in order, because that is the order in which the page would run
    // them.
    ASSERT_GE(fenetre->scripts.size(), 3);
    EXPECT_EQ(fenetre->scripts.mid(0, 3), (QStringList{QStringLiteral("MarquerLiensExternes();"),
                                                       QStringLiteral("ConstruirePiedDePage();"),
                                                       QStringLiteral("DeplacerBlocMediaWikiIndicators();")}));
    // The translation links depend on the languages active in the context, so they are checked
    // when both are: three scripts plus two links make five, and the French link is at index 3.
    if (contexte->LangueEstActive(eLangue::Francais) && contexte->LangueEstActive(eLangue::Anglais)) {
        ASSERT_EQ(fenetre->scripts.size(), 5);
        EXPECT_EQ(fenetre->scripts[3],
                  QStringLiteral("AfficherLienTraduction(\".interlanguage-link.interwiki-fr a\", \"en français\");"));
    }
}

TEST_F(Encyclopedie_, ChargementsEtEchecs)
{
    struct Cas {
        char const *nom;
        QString adresse;
        ReponseRequete::eErreurRequete erreur;
        int statut;
    };
    // The address is computed by a lambda so that the server lives no longer than the call.
    QString const ferme = [] {
        // A port nobody listens on.
        serveurs_test::ServeurHttpTest serveur(serveurs_test::ServeurHttpTest::Mode::Https);
        // The URL is built while the server still knows its port; the server is then destroyed on
        // return, and a connection to that port is refused.
        return serveur.Url(QStringLiteral("/wiki/Maison"), QStringLiteral("localhost"));
    }();
    Cas const cas[] = {
        {"200", Encyclopedie().Article(QStringLiteral("Maison")), ReponseRequete::eAucuneErreur, 200},
        {"404", Encyclopedie().Article(QStringLiteral("Absent")), ReponseRequete::eContenuIntrouvable, 404},
        // The window follows redirections itself: the answer names the target.
        {"redirection", Encyclopedie().Article(QStringLiteral("Boucle")), ReponseRequete::eAucuneErreur, 302},
        {"port ferme", ferme, ReponseRequete::eConnexionRefusee, 0},
        {"jamais", Encyclopedie().Article(QStringLiteral("Jamais")), ReponseRequete::eAutreErreur, 0},
    };
    // Shortens the time allowed for a request, so that the page that does not answer ends as an
    // error after about 0.7 s, well inside the 10 s that Attends allows.
    ctrl->MetsDelaiRequetes(std::chrono::milliseconds(700));
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Livraison l;
        unsigned const serie = Charge(c.adresse, l);
        // Stops here when nothing was started, since the wait below would then run to its end for
        // nothing.
        ASSERT_NE(serie, static_cast<unsigned>(-1));
        ASSERT_TRUE(Attends(l));
        // The serial given to the callback must be the one returned at the start: it is what ties
        // an answer to its load.
        EXPECT_EQ(l.serie, static_cast<int>(serie));
        EXPECT_EQ(l.reponse->DonneErreur(), c.erreur);
        // The status is 0 when no HTTP answer came at all, as with the closed port and the time
        // limit; a 404 has both a status and an error.
        EXPECT_EQ(l.reponse->DonneStatusCode(), c.statut);
        if (c.statut == 302) {
            // "Boucle" redirects to itself, so following it automatically would go round in
            // circles. The answer comes back as a 302 without error, with the target in
            // DonneUrlPosition.
            EXPECT_TRUE(QString(l.reponse->DonneUrlPosition()).endsWith(QLatin1String("/wiki/Boucle")));
        }
        if (c.statut == 200) {
            // InsereEntetePage changes the text it is given, so it works on this local string.
            UniChaine page = l.reponse->DonneContenuReponse();
            EXPECT_TRUE(ctrl->InsereEntetePage(page));
            // The program's script went into the head.
            EXPECT_TRUE(QString(page).contains(QLatin1String("MarquerLiensExternes")));
        }
    }
    // A page without a head: emptied and refused.
    UniChaine page(u"<html><body>x</body></html>");
    EXPECT_FALSE(ctrl->InsereEntetePage(page));
    EXPECT_TRUE(page.EstVide());
}

TEST_F(Encyclopedie_, CertificatNonSigneParLAutorite)
{
    // The server's certificate comes from an authority other than the one the fixture's service
    // uses, while the host name and the path are ordinary ones, so the signature is what makes the
    // load fail.
    serveurs_test::ServeurHttpTest etranger(serveurs_test::ServeurHttpTest::Mode::Https,
                                            &serveurs_test::Autorite().autreAutorite);
    Livraison l;
    ASSERT_NE(Charge(etranger.Url(QStringLiteral("/wiki/Maison"), QStringLiteral("localhost")), l),
              static_cast<unsigned>(-1));
    ASSERT_TRUE(Attends(l));
    EXPECT_EQ(l.reponse->DonneErreur(), ReponseRequete::eEchecSSL);
    // The refusal happens during the TLS handshake, before any HTTP request is sent: the server
    // must have seen none.
    EXPECT_TRUE(etranger.Requetes().isEmpty());
}

TEST_F(Encyclopedie_, DeuxChargementsDeSuiteNeLivrentQueLeSecond)
{
    Livraison premier;
    Livraison second;
    unsigned const a = Charge(Encyclopedie().Article(QStringLiteral("Lent")), premier);
    // Started before the first has answered, without running the event loop in between, so the
    // first load is still pending when it is replaced.
    unsigned const b = Charge(Encyclopedie().Article(QStringLiteral("Toit")), second);
    // The replaced load keeps its serial number, and the next one follows it.
    EXPECT_EQ(b, a + 1);
    ASSERT_TRUE(Attends(second));
    EXPECT_EQ(second.serie, static_cast<int>(b));
    EXPECT_TRUE(QString(second.reponse->DonneContenuReponse()).contains(QLatin1String("sur Toit")));
    // The second answer alone proves nothing about the first: the event loop runs a little longer
    // so that a late one would have time to arrive and be counted.
    QTest::qWait(200);
    EXPECT_EQ(premier.nombre, 0);
    // Every resource is the installed copy: only the page was asked for.
    EXPECT_EQ(Encyclopedie().NbRequetes("/wiki/Toit"), 1);
}

TEST_F(Encyclopedie_, AdresseDUnMotTrouveeSansAttendre)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotDeLexique(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    // PrendsMot gives the word, and RetablisEtat with no state then has to find the address from
    // it. The journal is cleared in between so that it shows what RetablisEtat asks for and
    // nothing earlier.
    ctrl->PrendsMot(maison.get(), UniChaine());
    fenetre->journal.clear();
    ctrl->RetablisEtat(nullptr);
    // The look-up runs on the network: the window is told to wait, at once.
    EXPECT_TRUE(ctrl->RechercheAdresseEnCours());
    // Checked before the event loop runs again: one call so far, and no "Affiche" until the
    // address is known.
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Retablis")});
    // The wait runs the event loop, which lets the network answers in; the look-up is over when
    // the flag falls, and the address can then be read.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ctrl->RechercheAdresseEnCours(); }, 10000));
    EXPECT_EQ(QString(ctrl->DonneUrlCourante()), Encyclopedie().Article(QStringLiteral("Maison")));
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("Affiche")));

    // A word the open search does not know: its translation's language links.
    std::unique_ptr<InterfaceRovavo_MotResultat> const chat = MotDeLexique(*contexte, u"chat", eLangue::Francais);
    ASSERT_NE(chat, nullptr);
    // The same controller takes a second word, so the address found for "maison" must be replaced
    // by the new one.
    ctrl->PrendsMot(chat.get(), UniChaine());
    ctrl->RetablisEtat(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ctrl->RechercheAdresseEnCours(); }, 10000));
    QString const trouvee = QString(ctrl->DonneUrlCourante());
    // "chat" translates to "cat" in the staged modules, whose English article
    // links to the French one; without that translation, the plain article.
    EXPECT_TRUE(trouvee == Encyclopedie().Article(QStringLiteral("Chat_domestique")) ||
                trouvee == Encyclopedie().Article(QStringLiteral("chat")))
        << trouvee.toStdString();
}

TEST_F(Encyclopedie_, EtatDeLEncyclopedie)
{
    EtatWikipedia etat;
    // The state is filled by hand: the work's type, then the address in Chaines[0], which is where
    // DonneAdresse reads it.
    etat.TypeDictionnaire = QorvDefs::kDicoEncyclopedie;
    etat.Chaines[0] = UniChaine(Encyclopedie().Article(QStringLiteral("Toit")));
    etat.Defilement = 120;
    // A round trip through XML: the reader has to choose the class from the stored text, which the
    // cast below checks, and give back the same address.
    EtatPage const relu(CreeEtatDepuisXml(*contexte, etat.DonneXml()));
    auto const *wiki = dynamic_cast<EtatWikipedia const *>(relu.get());
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(wiki->DonneAdresse(), etat.DonneAdresse());
    EXPECT_TRUE(wiki->EstEquivalent(&etat));
    // A copy that differs by its address alone, so the address by itself must be enough to make
    // two states not equivalent.
    EtatWikipedia autre = etat;
    autre.Chaines[0] = UniChaine(Encyclopedie().Article(QStringLiteral("Maison")));
    EXPECT_FALSE(autre.EstEquivalent(&etat));

    // A state with its address shows it; its scroll position is kept.
    fenetre->journal.clear();
    ctrl->RetablisEtat(&etat);
    // The address comes with the state, so no look-up is started, unlike RetablisEtat with a null
    // state, and the address can be read at once.
    EXPECT_FALSE(ctrl->RechercheAdresseEnCours());
    EXPECT_EQ(ctrl->DonneUrlCourante(), etat.DonneAdresse());
    EXPECT_FLOAT_EQ(ctrl->DonneDefilement(), 120.f);
    EXPECT_TRUE(ctrl->PrendsMarqueARafraichir());

    // A link without headword nor text asks for no state; with a text, the
    // article of that text.
    EXPECT_EQ(ctrl->CreeEtatPourLien(ParametresLien()), nullptr);
    ParametresLien lien;
    // The text of the link goes under "chaine"; no headword is given, so the state has to be made
    // from this text alone.
    lien["chaine"] = "Toit";
    EtatPage const pourLien(ctrl->CreeEtatPourLien(lien));
    ASSERT_NE(pourLien, nullptr);
    EXPECT_EQ(pourLien->TypeDictionnaire, QorvDefs::kDicoEncyclopedie);
}

TEST_F(Encyclopedie_, SansTransformateurNiService)
{
    // A folder without the library, then a library without its entry.
    for (QString const &dossier : {QStringLiteral("/nulle/part"), QStringLiteral(QUORVEL_ARTICLEPARSER_SANS_ENTREE)}) {
        SCOPED_TRACE(dossier.toStdString());
        CtrlWikipedia sans(fenetre.get(), nullptr, dossier);
        EXPECT_FALSE(sans.EstDisponible());
        int appels = 0;
        // The fake service is shared between tests, so its requests are compared with the count
        // taken just before, not with zero.
        int const avant = Encyclopedie().Serveur().Requetes().size();
        // The refusal is told by the return value, -1 as unsigned, and not through the callback; a
        // caller that waited for the callback would wait for ever.
        EXPECT_EQ(sans.LanceChargementPage(UniChaine(Encyclopedie().Article(QStringLiteral("Maison"))),
                                           [&appels](std::shared_ptr<ReponseRequete>, int) { ++appels; }),
                  static_cast<unsigned>(-1));
        EXPECT_FALSE(sans.EstArticle(UniChaine(Encyclopedie().Article(QStringLiteral("Maison")))));
        EXPECT_TRUE(sans.DonneTitrePage(UniChaine(), false).EstVide());
        // Runs the event loop briefly, so that a callback or a request that was merely queued
        // would show in the two counts below.
        QTest::qWait(50);
        EXPECT_EQ(appels, 0);
        EXPECT_EQ(Encyclopedie().Serveur().Requetes().size(), avant);
    }

    // Without the server-selection file: no service, nothing sent.
    Installation().EcrisServeurJson(QByteArray());
    CtrlWikipedia sansService(fenetre.get());
    Installation().EcrisServeurJson(Encyclopedie().ServeurJson());
    // The transformer and the service are independent: the library is there, so the work is
    // available, but it has no address to send requests to.
    EXPECT_TRUE(sansService.EstDisponible());
    EXPECT_FALSE(sansService.EstServiceConfigure());
    int const avant = Encyclopedie().Serveur().Requetes().size();
    EXPECT_EQ(sansService.LanceChargementPage(UniChaine(Encyclopedie().Article(QStringLiteral("Maison"))),
                                              [](std::shared_ptr<ReponseRequete>, int) {}),
              static_cast<unsigned>(-1));
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotDeLexique(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    sansService.PrendsMot(maison.get(), UniChaine());
    // The same calls that start a look-up when the service is configured; here there is nowhere to
    // ask, so the flag must stay down instead of leaving the window waiting.
    sansService.RetablisEtat(nullptr);
    EXPECT_FALSE(sansService.RechercheAdresseEnCours());
    QTest::qWait(50);
    EXPECT_EQ(Encyclopedie().Serveur().Requetes().size(), avant);
}

TEST_F(Encyclopedie_, DestructionPendantUnChargement)
{
    Livraison l;
    Charge(Encyclopedie().Article(QStringLiteral("Jamais")), l);
    // Destroys the controller while the page is still awaited. l is declared in the test and
    // outlives it, so a callback that came all the same would be counted rather than write to dead
    // memory.
    ctrl.reset();
    // Lets the events left over from the destroyed load run; TearDown then resets an already empty
    // pointer, which does nothing.
    QTest::qWait(100);
    EXPECT_EQ(l.nombre, 0);
}
