/*
 * Builds a window of help topics, each a check box beside a link that opens a web page. The
 * controller turns a JSON resource into rows, taking each row's tick from the settings, and the
 * window's constructor makes the widgets from them. Opening a link ticks its box, and the box's
 * state change writes the setting, so both ways of opening a page are saved by one handler. The
 * controller in monCtrl must be set before AlloueInstance, or the window has neither texts nor
 * rows.
 */
#include "libguikit/composites/FenPriseEnMain.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"

namespace {

constexpr ChaineLocalisable kTitrePriseEnMain("Prise en main", "", "GUI");

bool InterfaceEnFrancais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
}

// Throws when the name is absent or its value is not a string. Callers rely on this:
// DeserialiseRangee catches it for one row, Initialise for the whole description.
UniChaine ChaineJsonPriseEnMain(nlohmann::json const &objet, char const *nom)
{
    return UniChaine(QString::fromStdString(objet.at(nom).get<std::string>()));
}

// Encoding keeps a value from breaking the query: "A&B" becomes "A%26B". The result is plain
// ASCII, so the Latin-1 conversion loses nothing.
QString ValeurRequetePriseEnMain(UniChaine const &valeur)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString(valeur)));
}

QString StyleThemePriseEnMain(QString const &style)
{
    return ThemesQt::Instance()->AppliquerVariable(style);
}

} // namespace

CtrlFenPriseEnMainInterface *FenPriseEnMain::monCtrl = nullptr;
FenPriseEnMain *FenPriseEnMain::monInstance = nullptr;

CtrlFenPriseEnMainInterface::CtrlFenPriseEnMainInterface() = default;

CtrlFenPriseEnMainInterface::~CtrlFenPriseEnMainInterface() = default;

// The values must arrive unescaped, because they are encoded here; a value already holding "%20"
// would come out as "%2520". The page must not have a query of its own, since the "?" is added
// here.
UniChaine CtrlFenPriseEnMainInterface::ConstruisLien(UniChaine const &page, UniChaine const &produit,
                                                     UniChaine const &plateforme, UniChaine const &modules,
                                                     UniChaine const &version)
{
    QString const lien = QString(page) + QStringLiteral("?nom-produit=") + ValeurRequetePriseEnMain(produit) +
                         QStringLiteral("&plateforme=") + ValeurRequetePriseEnMain(plateforme) +
                         QStringLiteral("&modules-langue=") + ValeurRequetePriseEnMain(modules) +
                         QStringLiteral("&version-numerique-produit=") + ValeurRequetePriseEnMain(version);
    return UniChaine(lien);
}

// Dots and backslashes count as separators, so "a.b\c" matches the setting whose key reads
// "a/b/c". An empty key matches nothing.
bool CtrlFenPriseEnMainInterface::CleCorrespond(Reglage const &reglage, UniChaine const &cle)
{
    QString normalisee = cle;
    normalisee.replace(u'.', u'/').replace(u'\\', u'/');
    return !normalisee.isEmpty() && QString(reglage.DonneCle(u'/')) == normalisee;
}

bool CtrlFenPriseEnMainInterface::LisReglage(UniChaine const &cle) const
{
    // Null entries are skipped and the first matching setting wins; a key without a setting reads
    // as false.
    for (Reglage const *r : reglages)
        if (r != nullptr && CleCorrespond(*r, cle))
            return r->ValeurBooleen();
    return false;
}

void CtrlFenPriseEnMainInterface::Initialise(UniChaine const &json, bool francais, bool anglais)
{
    // Both flags must be set before parsing, because DeserialiseRangee reads them to build each
    // link.
    moduleFrancais = francais;
    moduleAnglais = anglais;
    if (json.Longueur() == 0)
        return;
    try {
        nlohmann::json const document = nlohmann::json::parse(QString(json).toStdString(), nullptr, true, false);
        Deserialise(document);
    } catch (...) {
        // What was read before the damage stays.
    }
}

void CtrlFenPriseEnMainInterface::Deserialise(nlohmann::json const &json)
{
    bool const fr = InterfaceEnFrancais();
    titreFenetre = ChaineJsonPriseEnMain(json, fr ? "titreFenetreFR" : "titreFenetreEN");
    explication = ChaineJsonPriseEnMain(json, fr ? "explicationFR" : "explicationEN");
    nlohmann::json const sujets = json.at("itemsPriseEnMain");
    auto ajoute = [this](nlohmann::json const &element) {
        RangeePriseEnMain rangee = DeserialiseRangee(element);
        rangee.cochee = LisReglage(rangee.cle);
        rangees.push_back(std::move(rangee));
    };
    if (sujets.is_null())
        return;
    // Iterating over an object visits its values, so topics may come as an array or as named
    // members. A lone value of another kind is handled as a single topic.
    if (sujets.is_array() || sujets.is_object()) {
        for (nlohmann::json const &element : sujets)
            ajoute(element);
    } else {
        ajoute(sujets);
    }
}

RangeePriseEnMain CtrlFenPriseEnMainInterface::DeserialiseRangee(nlohmann::json const &json)
{
    RangeePriseEnMain rangee;
    // The catch is per row, so one damaged topic does not stop those after it. It gives a default
    // row in place of a half-filled one, and Deserialise still adds that row.
    try {
        bool const fr = InterfaceEnFrancais();
        rangee.titre = ChaineJsonPriseEnMain(json, fr ? "titreFR" : "titreEN");
        rangee.cle = ChaineJsonPriseEnMain(json, "cle");
        // The parameters are unescaped here because ConstruisLien escapes them again; without this
        // step their percent signs would be encoded twice.
        UniChaine const produit = DonneParametreNomProduit().DonneChaineDesechappeePourcent();
        UniChaine const plateforme = UniChaine(kPlateformePriseEnMain).DonneChaineDesechappeePourcent();
        UniChaine const modules =
            DonneParametreModulesLangue(moduleFrancais, moduleAnglais).DonneChaineDesechappeePourcent();
        UniChaine const version = DonneParametreVersion().DonneChaineDesechappeePourcent();
        QString page = ChaineJsonPriseEnMain(json, fr ? "lienFR" : "lienEN");
        // The description gives the pages' paths on the maker's site.
        if (page.startsWith(u'/'))
            page.prepend(QString(DonneAdresseSite()));
        rangee.lien = ConstruisLien(UniChaine(page), produit, plateforme, modules, version);
    } catch (...) {
        rangee = RangeePriseEnMain();
    }
    return rangee;
}

// The module flags count only for the call that creates the window; later calls return the
// existing one and ignore them.
FenPriseEnMain *FenPriseEnMain::AlloueInstance(bool moduleFrancais, bool moduleAnglais)
{
    if (monInstance == nullptr)
        monInstance = new FenPriseEnMain(moduleFrancais, moduleAnglais);
    return monInstance;
}

// The window has no parent, and its destructor does not reset monInstance, so it must be freed
// here; deleting it elsewhere would leave AlloueInstance returning a dangling pointer.
void FenPriseEnMain::LibereSingleton()
{
    delete monInstance;
    monInstance = nullptr;
}

FenPriseEnMain::FenPriseEnMain(bool moduleFrancais, bool moduleAnglais) : QDialog(nullptr)
{
    setWindowFlags((Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The description is read before any widget is made, because the labels and rows below take
    // their contents from the controller.
    if (monCtrl != nullptr) {
        QFile fichier(QString::fromLatin1(kRessourcePriseEnMain));
        if (fichier.open(QIODevice::ReadOnly)) {
            QTextStream flux(&fichier);
            flux.setEncoding(QStringConverter::Utf8);
            monCtrl->Initialise(UniChaine(flux.readAll()), moduleFrancais, moduleAnglais);
        }
    }
    QFile style(QString::fromLatin1(kStylePriseEnMain));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(StyleThemePriseEnMain(QString::fromUtf8(style.readAll())));
    setWindowTitle(LocaliserPourGui(kTitrePriseEnMain));

    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    zone = new QScrollArea(this);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone->setWidgetResizable(true);
    disposition->addWidget(zone);
    auto *cadre = new QFrame;
    cadre->setFrameStyle(0);
    auto *contenu = new QVBoxLayout(cadre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(contenu);
    contenu->setContentsMargins(10, 10, 10, 10);

    auto *entete = new QHBoxLayout;
    entete->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    image = new QSvgWidget(QString::fromLatin1(kImagePriseEnMain), cadre);
    image->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    image->setFixedHeight(50);
    entete->addWidget(image);
    titre = new QLabel(monCtrl != nullptr ? QString(monCtrl->DonneTitreFenetre()) : QString(), cadre);
    titre->setObjectName(QStringLiteral("titrePriseEnMain"));
    titre->setAlignment(Qt::AlignCenter);
    explicationLabel = new QLabel(monCtrl != nullptr ? QString(monCtrl->DonneExplication()) : QString(), cadre);
    explicationLabel->setObjectName(QStringLiteral("explicationPriseEnMain"));
    explicationLabel->setAlignment(Qt::AlignCenter);
    explicationLabel->setWordWrap(true);
    contenu->addLayout(entete);
    contenu->addWidget(titre);
    contenu->addWidget(explicationLabel);
    // With an assistive tool running, the image and the labels join the Tab order so that it can
    // reach them. This is checked once, at construction.
    if (QAccessible::isActive())
        for (QWidget *w : {static_cast<QWidget *>(image), static_cast<QWidget *>(titre),
                           static_cast<QWidget *>(explicationLabel)})
            w->setFocusPolicy(Qt::TabFocus);

    QString const styleLien = StyleThemePriseEnMain(QStringLiteral("color: @couleurTexteLien;"));
    QString const styleVu = StyleThemePriseEnMain(QStringLiteral("color :@couleurTexteDeBase;"));
    if (monCtrl != nullptr) {
        for (RangeePriseEnMain const &rangee : monCtrl->PreteVecteurRangeesPriseEnMain()) {
            auto *ligne = new QHBoxLayout;
            auto *caseACocher = new QCheckBox(cadre);
            caseACocher->setObjectName(QStringLiteral("CheckBoxListeLien"));
            // The tick is set before the signals are connected, so showing a saved state does not
            // write it back to the settings.
            caseACocher->setChecked(rangee.cochee);
            auto *bouton = new QPushButton(QString(rangee.titre), cadre);
            bouton->setObjectName(QStringLiteral("BoutonListeLien"));
            bouton->setFlat(true);
            bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            bouton->setStyleSheet(styleLien);
            ligne->addWidget(caseACocher);
            ligne->addWidget(bouton);
            contenu->addLayout(ligne);
            layoutsRangees.push_back(ligne);
            connect(bouton, &QPushButton::clicked, this,
                    [this, rangee, bouton, caseACocher] { OuvreLien(rangee, bouton, caseACocher); });
            UniChaine const cle = rangee.cle;
            // stateChanged also fires for setChecked, so the tick that OuvreLien sets after a
            // click on the link is saved here too. monCtrl is tested at each change, not captured.
            connect(caseACocher, &QCheckBox::stateChanged, this, [cle](int etat) {
                if (monCtrl != nullptr)
                    monCtrl->EcrisReglage(cle, etat == Qt::Checked);
            });
            // clicked fires for the user's own clicks and not for setChecked; with a state signal
            // here, the tick set by OuvreLien would open the page a second time. Unticking only
            // restores the link colour.
            connect(caseACocher, &QCheckBox::clicked, this,
                    [this, rangee, bouton, caseACocher, styleLien](bool coche) {
                        if (coche)
                            OuvreLien(rangee, bouton, caseACocher);
                        else
                            bouton->setStyleSheet(styleLien);
                    });
        }
    }
    contenu->addSpacing(10);
    contenu->addStretch();
    // The frame was created without a parent; the scroll area takes ownership of it here.
    zone->setWidget(cadre);
    // The callback is looked up when the dialog finishes, so it may be set after construction; it
    // receives the window's last position.
    connect(this, &QDialog::finished, this, [this] {
        if (rappelFermeture)
            rappelFermeture(pos());
    });
    auto *fermer = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    fermer->setContext(Qt::WindowShortcut);
    connect(fermer, &QShortcut::activated, this, &QWidget::close);
}

FenPriseEnMain::~FenPriseEnMain() = default;

void FenPriseEnMain::OuvreLien(RangeePriseEnMain const &rangee, QPushButton *bouton, QCheckBox *caseACocher)
{
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationGui(), DonneLocaleGui(), QString(rangee.lien),
                                              QString());
    // Ticking a box that is already ticked changes no state, so reopening a page writes no
    // setting.
    caseACocher->setChecked(true);
    bouton->setStyleSheet(StyleThemePriseEnMain(QStringLiteral("color :@couleurTexteDeBase;")));
}

void FenPriseEnMain::resizeEvent(QResizeEvent *evenement)
{
    QDialog::resizeEvent(evenement);
    // With more than eight rows the height is capped to show eight, and the rest scroll. For a
    // title of 30, an explanation of 40 and rows of 20, the cap is 30 + 40 + 50 + 10 + 8 * 20 =
    // 290. The early return also guarantees that the loop's eight entries exist.
    if (layoutsRangees.size() <= 8)
        return;
    int hauteur = titre->sizeHint().height() + explicationLabel->sizeHint().height() + image->height() + 10;
    for (std::size_t i = 0; i < 8; ++i)
        hauteur += layoutsRangees[i]->sizeHint().height();
    setMaximumHeight(hauteur);
    // Switching the mode off and on makes the scroll area fit its content to the viewport again
    // under the new maximum.
    zone->setWidgetResizable(false);
    zone->setWidgetResizable(true);
}
