#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "SoutienAlertes.h"

#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DMessageBox.h"
#include "libguikit/composites/ImageCommune.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/ModulateurFont.h"

using namespace DDialogue;
using namespace soutien_alertes;

namespace {

// A box built as the alert functions build one, answered by the test.
struct Boite {
    CtrlDialogueAlerte *controleur;
    QPointer<DMessageBox> boite;
    std::vector<eBoutons> reponses;

    Boite(DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap, std::vector<UniChaine> textes = {},
          eTypStockeur type = StockeurParDefaut, UniChaine const &cle = UniChaine(), QWidget *parent = nullptr)
    {
        textes.resize(5);
        controleur = new CtrlDialogueAlerte(parent, nullptr, alerte, StockageReponse::Instance(type, cle), masque,
                                            defaut, echap, textes,
                                            [this](eBoutons const &b) { reponses.push_back(b); }, false, false);
        boite = controleur->PreteBoite();
    }
    ~Boite()
    {
        delete boite;
        SupprimeDiffere();
    }
    std::vector<eBoutons> Valeurs() const
    {
        std::vector<eBoutons> v;
        for (auto const &p : controleur->DonneBoutons())
            v.push_back(p.first);
        return v;
    }
};

DAlerteInfo Alerte(int type = DAlerteInfo::kQuestion, char16_t const *message = u"Le message",
                   char16_t const *explication = u"L’explication")
{
    return DAlerteInfo(static_cast<DAlerteInfo::eTypeDialogue>(type), message, explication, u"Titre");
}

// An alert whose texts are markup.
class AlerteHtml : public DAlerteInfo {
public:
    AlerteHtml(UniChaine const &message, UniChaine const &explication)
        : DAlerteInfo(kInformation, message, explication, UniChaine())
    {
        html = true;
    }
};

QLabel *Etiquette(QMessageBox *boite, char const *nom)
{
    return boite->findChild<QLabel *>(QString::fromLatin1(nom));
}

class Boites : public ::testing::Test {
protected:
    void SetUp() override
    {
        StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
        Silence(false);
    }
    void TearDown() override { SupprimeDiffere(); }
};

TEST_F(Boites, IconByKind)
{
    struct Cas {
        int type;
        QMessageBox::Icon icone;
    };
    for (Cas const c : {Cas{1, QMessageBox::Question}, Cas{2, QMessageBox::Information}, Cas{3, QMessageBox::Warning},
                        Cas{4, QMessageBox::Critical}, Cas{6, QMessageBox::Warning}, Cas{0, QMessageBox::NoIcon},
                        Cas{8, QMessageBox::NoIcon}, Cas{42, QMessageBox::NoIcon}, Cas{-3, QMessageBox::NoIcon}}) {
        SCOPED_TRACE(c.type);
        Boite b(Alerte(c.type), kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(b.boite->icon(), c.icone);
    }
    // Kind 8 with its own icon: the icon at 32 by 32.
    QPixmap rouge(64, 64);
    rouge.fill(Qt::red);
    DAlerteInfoMaison const maison(ImageCommune(rouge), u"Message", u"", u"");
    Boite b(maison, kBoutonOk, kBoutonOk, kBoutonOk);
    EXPECT_EQ(b.boite->iconPixmap().size(), QSize(32, 32));
    EXPECT_EQ(b.boite->iconPixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(Boites, TextsTitleFormatAndWindowIcon)
{
    {
        Boite b(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(b.boite->text(), QStringLiteral("Le message"));
        EXPECT_EQ(b.boite->informativeText(), QStringLiteral("L’explication"));
        EXPECT_EQ(b.boite->windowTitle(), QStringLiteral("Titre"));
        EXPECT_FALSE(b.boite->windowIcon().isNull());
        EXPECT_FALSE(b.boite->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        EXPECT_FALSE(b.boite->testAttribute(Qt::WA_QuitOnClose));
        EXPECT_TRUE(b.boite->testAttribute(Qt::WA_DeleteOnClose));
    }
    {
        // Markup without the HTML flag is shown as it is.
        Boite b(Alerte(2, u"<b>gras</b>", u"a < b & <i>c</i>"), kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(b.boite->textFormat(), Qt::PlainText);
        EXPECT_EQ(Etiquette(b.boite, "qt_msgbox_informativelabel")->textFormat(), Qt::PlainText);
    }
    {
        AlerteHtml const html(u"<b>gras</b>", u"ligne<br>ligne <a href=\"3\">lien</a>");
        Boite b(html, kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(b.boite->textFormat(), Qt::RichText);
        QLabel *info = Etiquette(b.boite, "qt_msgbox_informativelabel");
        EXPECT_EQ(info->textFormat(), Qt::RichText);
        EXPECT_FALSE(info->openExternalLinks());
        EXPECT_EQ(info->textInteractionFlags(), Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    }
    {
        // A default title gives way to the parent's.
        QWidget parent;
        parent.setWindowTitle(QStringLiteral("Fenêtre du parent"));
        DAlerteInfo const defaut(DAlerteInfo::kQuestion, u"M", u"", u"");
        ASSERT_TRUE(defaut.EstTitreParDefaut());
        Boite b(defaut, kBoutonOk, kBoutonOk, kBoutonOk, {}, StockeurParDefaut, UniChaine(), &parent);
        EXPECT_EQ(b.boite->windowTitle(), QStringLiteral("Fenêtre du parent"));
    }
    {
        // A huge explanation and an empty message build a box all the same.
        std::u16string const longue(100000, u'x');
        DAlerteInfo const alerte(DAlerteInfo::kErreur, u"", UniChaine(longue), u"");
        Boite b(alerte, kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(b.boite->informativeText().size(), 100000);
        EXPECT_TRUE(b.boite->text().isEmpty());
    }
}

TEST_F(Boites, CheckBoxOnlyForTheDontAskAgainStore)
{
    {
        Boite b(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk);
        EXPECT_EQ(qobject_cast<DMessageBoxAvecCaseACocher *>(b.boite), nullptr);
        EXPECT_FALSE(b.boite->EstCaseCochee());
    }
    {
        Boite b(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk, {}, StockeurNePlusMAviser, UniChaine(u"K"));
        auto *avec = qobject_cast<DMessageBoxAvecCaseACocher *>(b.boite);
        ASSERT_NE(avec, nullptr);
        QCheckBox *c = avec->PreteCaseACocher();
        EXPECT_EQ(c->objectName(), QStringLiteral("NePlusMAviser"));
        EXPECT_EQ(c->text(), QStringLiteral("Ne plus afficher ce dialogue"));
        EXPECT_EQ(avec->checkBox(), c);
        c->setChecked(true);
        EXPECT_TRUE(avec->EstCaseCochee());
    }
    {
        DAlerteInfo const propre(DAlerteInfo::kQuestion, u"M", u"E", u"", u"Ne plus me le demander");
        Boite b(propre, kBoutonOk, kBoutonOk, kBoutonOk, {}, StockeurNePlusMAviser, UniChaine(u"K"));
        EXPECT_EQ(qobject_cast<DMessageBoxAvecCaseACocher *>(b.boite)->PreteCaseACocher()->text(),
                  QStringLiteral("Ne plus me le demander"));
    }
}

TEST_F(Boites, ButtonsOrderRolesDefaultAndEscape)
{
    struct Cas {
        char const *nom;
        int masque;
        std::vector<UniChaine> textes;
        std::vector<eBoutons> attendus;
    };
    std::vector<Cas> const cas = {
        {"no button", 0, {}, {}},
        {"standard order", kBoutonIgnorer | kBoutonNon | kBoutonOui | kBoutonAnnuler | kBoutonOk, {},
         {kBoutonOk, kBoutonAnnuler, kBoutonOui, kBoutonNon, kBoutonIgnorer}},
        {"own buttons without their text", kBoutonMaison1 | kBoutonMaison2, {UniChaine(u"Un")}, {kBoutonMaison1}},
        {"all texts missing", static_cast<int>(kBoutonMaison1 | kBoutonMaison3 | kBoutonMaisonElevee1), {}, {}},
        {"own after standard, elevated after the first",
         static_cast<int>(kBoutonMaison2 | kBoutonMaisonElevee1 | kBoutonMaison1 | kBoutonContinuer | kBoutonEssayer |
                          kBoutonOk),
         {UniChaine(u"Un"), UniChaine(u"Deux")},
         {kBoutonOk, kBoutonContinuer, kBoutonEssayer, kBoutonMaison1, kBoutonMaisonElevee1, kBoutonMaison2}},
        {"every bit", -1,
         {UniChaine(u"1"), UniChaine(u"2"), UniChaine(u"3"), UniChaine(u"4"), UniChaine(u"5")},
         {kBoutonOk, kBoutonAnnuler, kBoutonAppliquer, kBoutonFermer, kBoutonSauvegarder, kBoutonSauvegarderTout,
          kBoutonAide, kBoutonOui, kBoutonOuiTout, kBoutonNon, kBoutonNonTout, kBoutonReessayer, kBoutonIgnorer,
          kBoutonContinuer, kBoutonEssayer, kBoutonMaison1, kBoutonMaisonElevee1, kBoutonMaison2, kBoutonMaison3,
          kBoutonMaison4, kBoutonMaison5}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Boite b(Alerte(), c.masque, kBoutonOk, kBoutonOk, c.textes);
        EXPECT_EQ(b.Valeurs(), c.attendus);
    }
    Boite b(Alerte(), kBoutonOui | kBoutonNon | kBoutonContinuer | kBoutonMaison1, kBoutonNon, kBoutonMaison1,
            {UniChaine(u"Le mien")});
    EXPECT_EQ(b.boite->defaultButton(), Bouton(b.boite, kBoutonNon));
    EXPECT_EQ(b.boite->escapeButton(), Bouton(b.boite, kBoutonMaison1));
    EXPECT_EQ(b.boite->buttonRole(Bouton(b.boite, kBoutonContinuer)), QMessageBox::AcceptRole);
    EXPECT_EQ(b.boite->buttonRole(Bouton(b.boite, kBoutonMaison1)), QMessageBox::ActionRole);
    EXPECT_EQ(Bouton(b.boite, kBoutonMaison1)->text(), QStringLiteral("Le mien"));
    EXPECT_EQ(Bouton(b.boite, kBoutonContinuer)->text(), QStringLiteral("Continuer"));
    // The elevated button: the shield, enabled only for an account that can elevate.
    Boite e(Alerte(), static_cast<int>(kBoutonMaisonElevee1), kBoutonOk, kBoutonOk, {UniChaine(u"Réparer")});
    QAbstractButton *eleve = Bouton(e.boite, kBoutonMaisonElevee1);
    ASSERT_NE(eleve, nullptr);
    EXPECT_FALSE(eleve->icon().isNull());
    EXPECT_EQ(eleve->isEnabled(), RoutinesGeneralesQt::DonneUtilisateurPeutExecuterElevay());
}

TEST_F(Boites, EveryWayOfClosingAnswersOnce)
{
    struct Cas {
        char const *nom;
        int masque;
        eBoutons echap;
        std::function<void(DMessageBox *)> geste;
        eBoutons attendu;
    };
    std::vector<Cas> const cas = {
        {"button", kBoutonOui | kBoutonNon, kBoutonNon,
         [](DMessageBox *b) { Bouton(b, kBoutonOui)->click(); }, kBoutonOui},
        {"escape key", kBoutonOui | kBoutonNon, kBoutonNon,
         [](DMessageBox *b) { QTest::keyClick(b, Qt::Key_Escape); }, kBoutonNon},
        {"window close", kBoutonOui | kBoutonAnnuler, kBoutonAnnuler, [](DMessageBox *b) { b->close(); },
         kBoutonAnnuler},
        {"numeric link", kBoutonOk, kBoutonOk, [](DMessageBox *b) { b->PriseLienActivay(QStringLiteral("42")); },
         static_cast<eBoutons>(42 | kBoutonLien)},
        {"numeric link without escape button", kBoutonMaison1 | kBoutonMaison2, kBoutonAucun,
         [](DMessageBox *b) { b->PriseLienActivay(QStringLiteral("7")); }, static_cast<eBoutons>(7 | kBoutonLien)},
        {"null button", kBoutonOk, kBoutonOk, [](DMessageBox *b) { b->PriseBoutonCliquay(nullptr); },
         kBoutonAnnuler},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Boite b(Alerte(), c.masque, kBoutonOk, c.echap, {UniChaine(u"Un"), UniChaine(u"Deux")});
        QSignalSpy fermeture(b.boite.data(), &DMessageBox::SignalEnFermeture);
        b.boite->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b.boite));
        c.geste(b.boite);
        if (b.boite)
            b.boite->Repond(kBoutonAide); // a second answer is not taken
        ASSERT_EQ(b.reponses.size(), 1u);
        EXPECT_EQ(b.reponses.front(), c.attendu);
        EXPECT_EQ(fermeture.count(), 1);
        ASSERT_TRUE(b.boite);
        EXPECT_EQ(b.boite->DonneResultat(), static_cast<int>(c.attendu));
        if (c.attendu & kBoutonLien) {
            EXPECT_EQ(b.boite->result(), static_cast<int>(c.attendu)); // 0x40002A for 42
        }
        EXPECT_FALSE(b.boite->isVisible());
        SupprimeDiffere();
        EXPECT_FALSE(b.boite) << "closed boxes delete themselves";
    }
}

TEST_F(Boites, OnlyHttpLinksOpen)
{
    struct Enregistreur : Ouvreur {
        QStringList *lances;
        explicit Enregistreur(QStringList *l) : lances(l) {}
        bool Lance(QString const &programme, QStringList const &arguments) override
        {
            *lances << programme + u' ' + arguments.join(u' ');
            return true;
        }
    };
    QStringList lances;
    std::unique_ptr<Ouvreur> const ancien = Ouvreur::Remplace(std::make_unique<Enregistreur>(&lances));
    Boite b(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk);
    for (char const *lien : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://x.org/f",
                             "/usr/bin/xterm", "pas une adresse", ""})
        b.boite->PriseLienActivay(QString::fromLatin1(lien));
    EXPECT_TRUE(lances.isEmpty()) << lances.join(u'\n').toStdString();
    b.boite->PriseLienActivay(QStringLiteral("https://exemple.org/page?a=1"));
    b.boite->PriseLienActivay(QStringLiteral("http://exemple.org/"));
    EXPECT_EQ(lances.size(), 2);
    EXPECT_TRUE(lances.value(0).contains(QStringLiteral("https://exemple.org/page?a=1")));
    EXPECT_TRUE(b.reponses.empty());
    Ouvreur::Remplace(nullptr);
}

// Memory: what a ticked or unticked box stores for each answer.
TEST_F(Boites, RememberedAnswersByTickAndAnswer)
{
    struct Cas {
        char const *nom;
        bool coche;
        eBoutons echap;
        eBoutons reponse;
        eBoutons stocke;
    };
    std::vector<Cas> const cas = {
        {"ticked yes", true, kBoutonNon, kBoutonOui, kBoutonOui},
        {"unticked yes", false, kBoutonNon, kBoutonOui, kBoutonAucun},
        {"ticked no (the escape button)", true, kBoutonNon, kBoutonNon, kBoutonAucun},
        {"ticked cancel", true, kBoutonNon, kBoutonAnnuler, kBoutonAucun},
        {"ticked close", true, kBoutonNon, kBoutonFermer, kBoutonAucun},
        {"ticked help", true, kBoutonNon, kBoutonAide, kBoutonAucun},
        {"ticked ok, escape ok", true, kBoutonOk, kBoutonOk, kBoutonOk},
        {"ticked ignore, escape ignore", true, kBoutonIgnorer, kBoutonIgnorer, kBoutonIgnorer},
        {"ticked cancel, escape ignore", true, kBoutonIgnorer, kBoutonAnnuler, kBoutonAucun},
        {"ticked cancel, escape ok", true, kBoutonOk, kBoutonAnnuler, kBoutonAucun},
        {"ticked own button", true, kBoutonNon, kBoutonMaison1, kBoutonMaison1},
        {"ticked elevated", true, kBoutonNon, kBoutonMaisonElevee1, kBoutonMaisonElevee1},
    };
    int const masque = static_cast<int>(kBoutonOk | kBoutonAnnuler | kBoutonFermer | kBoutonAide | kBoutonOui |
                                         kBoutonNon | kBoutonIgnorer | kBoutonMaison1 | kBoutonMaisonElevee1);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
        Boite b(Alerte(), masque, kBoutonOk, c.echap, {UniChaine(u"Un")}, StockeurNePlusMAviser, UniChaine(u"M"));
        qobject_cast<DMessageBoxAvecCaseACocher *>(b.boite)->PreteCaseACocher()->setChecked(c.coche);
        b.boite->Repond(c.reponse);
        EXPECT_EQ(StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"M"))->DonneReponseEnregistree(),
                  c.stocke);
    }
    // A link is never remembered.
    StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
    Boite b(Alerte(), kBoutonOk, kBoutonOk, kBoutonAnnuler, {}, StockeurNePlusMAviser, UniChaine(u"M"));
    qobject_cast<DMessageBoxAvecCaseACocher *>(b.boite)->PreteCaseACocher()->setChecked(true);
    b.boite->PriseLienActivay(QStringLiteral("3"));
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"M")));
}

TEST_F(Boites, JournalTextOfAnAnswer)
{
    DAlerteInfo const alerte(DAlerteInfo::kQuestion, u"Ligne 1\nLigne 2", u"Expl\r\nfin", u"T");
    Boite b(alerte, kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, StockeurNePlusMAviser, UniChaine(u"{G}"));
    QString const texte = b.controleur->DonneTexteJournal(kBoutonOui);
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Réponse=Oui\t"))) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("GUID: {G}\t"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(u'\n'));
    EXPECT_FALSE(texte.contains(u'\r'));
    EXPECT_TRUE(texte.contains(QStringLiteral("Ligne 1\tLigne 2")));
    EXPECT_TRUE(QString(b.controleur->DonneTexteJournal(kBoutonAppliquer)).startsWith(QStringLiteral("Réponse=4\t")));
}

TEST_F(Boites, StyleSheetSizesFromTheFont)
{
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPointSize(10);
    QString const feuille = DDialogueAbs::DonneStyleSheet(police);
    auto const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    QString const grand = QString::number(modulateur->DonneFontPointVersPixelsAvecDiff(police, 2).pixelSize());
    QString const normal = QString::number(modulateur->DonneFontPointVersPixelsAvecDiff(police, 0).pixelSize());
    EXPECT_TRUE(feuille.contains(QStringLiteral("QLabel#qt_msgbox_label")));
    EXPECT_TRUE(feuille.contains(QStringLiteral("color: #003399;")));
    EXPECT_TRUE(feuille.contains(QStringLiteral("font-size: ") + grand + QStringLiteral("px;")));
    EXPECT_EQ(feuille.count(QStringLiteral("font-size: ") + normal + QStringLiteral("px;")), 2);
    EXPECT_EQ(feuille.count(QStringLiteral("font-family: \"DejaVu Sans\";")), 3);
    EXPECT_TRUE(feuille.contains(QStringLiteral("QCheckBox#NePlusMAviser")));
    EXPECT_NE(grand, normal);
}

TEST(ImageCommune, SerialisedFormRoundTripsAndScaling)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 32, 32, QColor(10, 200, 30));
    ImageCommune const source(QPixmap::fromImage(image));
    std::string const texte = source.DonneRepresentationSerialisee();
    EXPECT_EQ(texte.rfind("data:image/png;base64,", 0), 0u);
    ImageCommune relue;
    relue.PrendsRepresentationSerialisee(UniChaine(texte, UniChaine::kCodageUTF8));
    EXPECT_EQ(relue.Prete().toImage().convertToFormat(QImage::Format_ARGB32), image);
    EXPECT_EQ(source.Prete(32, 32).size(), QSize(32, 16));
    EXPECT_EQ(source.Prete(64, 32).cacheKey(), source.Prete().cacheKey());
    // Damaged or truncated data leaves a null image.
    for (std::string const &abime : {texte.substr(0, texte.size() / 2), std::string("data:image/png;base64,@@@@"),
                                     std::string(""), std::string("data:image/png;base64,")}) {
        ImageCommune i(QPixmap::fromImage(image));
        i.PrendsRepresentationSerialisee(UniChaine(abime, UniChaine::kCodageUTF8));
        EXPECT_TRUE(i.Prete().isNull());
    }
}

TEST(BrenmarWidgetCentrageNatif, NoHostWithoutAWindowAndTheCloseSignal)
{
    BrenmarWidgetCentrageNatif widget(0);
    EXPECT_EQ(widget.PreteHote(), nullptr);
    EXPECT_TRUE(widget.isWindow());
    QSignalSpy signal(&widget, &BrenmarWidgetCentrageNatif::SignalFermerDialogue);
    widget.LanceSignal();
    EXPECT_EQ(signal.count(), 1);
}

} // namespace
