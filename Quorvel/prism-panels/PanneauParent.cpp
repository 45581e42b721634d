/*
 * Builds the frame that prism panels share: a French/English switch above a grid of controls, in a
 * scroll area on request, plus helpers for panel styles and pie sizes. A click on the switch
 * reaches PriseChangeAffichage, which asks the controller for the language and then calls
 * Reconstruis. An internal link reaches PriseUrlChangay: LisPairesLien splits it into pairs,
 * ChoisisSlotLien finds the one slot of the concrete panel that fits them, and the slot is invoked
 * at once. Each show runs Actualise, so a panel refreshes itself when it appears.
 */
#include "Quorvel/prism-panels/PanneauParent.h"

#include <algorithm>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QMetaMethod>
#include <QScrollArea>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "libguikit/composites/Tarte.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// PriseUrlChangay passes args[0] to args[9] to QMetaMethod::invoke, which takes at most ten
// arguments, so this value and that call must stay in step.
constexpr int kMaxParametresLien = 10;
constexpr QStringView kSchemaLien = u"qorvstatistiques:";

} // namespace

PanneauParent::PanneauParent(CtrlCorrecteur &controleur, QWidget *parent, bool avecDefilement)
    : QWidget(parent), ctrl(controleur)
{
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // Created without a parent: the scroll area or the panel adopts it below. Its layout has to
    // exist before ConstruisBasculeLangue, which adds the switch's row to it, above the grid.
    contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("ContenuPanneau"));
    dispositionContenu = new QVBoxLayout(contenu);
    dispositionContenu->setContentsMargins(10, 10, 10, 10);
    ConstruisBasculeLangue();
    grille = new QGridLayout;
    grille->setContentsMargins(0, 0, 0, 0);
    dispositionContenu->addLayout(grille);
    if (avecDefilement) {
        defilement = new QScrollArea(this);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setWidgetResizable(true);
        defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defilement->setWidget(contenu);
        disposition->addWidget(defilement);
    } else {
        contenu->setParent(this);
        disposition->addWidget(contenu);
    }
}

PanneauParent::~PanneauParent() = default;

void PanneauParent::ConstruisBasculeLangue()
{
    QColor couleur;
    if (ThemesQt *themes = ThemesQt::Instance())
        couleur = themes->DonneCouleur(QStringLiteral("couleurFondBarreDictionnaireGuide"));
    auto const bouton = [&couleur](char const *etiquette, eLangue langue) {
        DControleBoutonsExclusifs::InfosBouton info;
        info.etiquette = UniChaine(QString(TraduisTexteQuorvel(etiquette)));
        // The identifier is the eLangue value itself; PriseChangeAffichage casts it back.
        info.identifiant = static_cast<int>(langue);
        info.barreEnBas = true;
        info.couleurBarre = couleur;
        return info;
    };
    RoutinesGeneralesQt::ModulateurFont const modulateur;
    QFont const police = modulateur.DonneFontPointVersPixels(9.0, QFont());
    basculeLangue = new DControleBoutonsExclusifs(
        {bouton("Français", eLangue::Francais), bouton("Anglais", eLangue::Anglais)},
        static_cast<int>(Traductions::DonneLanguePourApplicationCourante()), police, contenu);
    basculeLangue->setObjectName(QStringLiteral("BasculeLanguePrisme"));
    basculeLangue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    basculeLangue->hide();
    if (QLayout *d = basculeLangue->layout()) {
        d->setSpacing(10);
        d->setContentsMargins(6, 0, 0, 0);
    }
    // QFont::pixelSize() is -1 for a font sized in points, and QFontInfo then gives the resolved
    // size. A 12-pixel font makes buttons 22 pixels high.
    int const taille = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    for (QAbstractButton *b : basculeLangue->DonneBoutons())
        b->setFixedHeight(taille + 10);
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->addWidget(basculeLangue);
    rangee->addStretch();
    dispositionContenu->addLayout(rangee);
    // Connected after the switch is built with its initial language, so that first check rebuilds
    // nothing.
    connect(basculeLangue, &DControleBoutonsExclusifs::toggled, this, &PanneauParent::PriseChangeAffichage);
}

void PanneauParent::MetsLangue(bool montrer, eLangue langue)
{
    basculeLangue->setVisible(montrer);
    // Hiding the switch leaves its checked button as it was. Checking the language the controller
    // already has goes no further than the comparison in PriseChangeAffichage.
    if (montrer)
        basculeLangue->MetsCochay(static_cast<int>(langue), true);
}

void PanneauParent::CocheLangue(eLangue langue)
{
    // Shown by the zone, even while the panel itself is off screen.
    if (!basculeLangue->isHidden())
        basculeLangue->MetsCochay(static_cast<int>(langue), true);
}

void PanneauParent::PriseChangeAffichage(bool coche)
{
    // In an exclusive pair, one button is unchecked as the other is checked; reacting to the
    // checked one alone gives one rebuild per change.
    if (!coche)
        return;
    QVariant const choisi = basculeLangue->DonneIdentifiantCochay();
    if (!choisi.isValid())
        return;
    auto const langue = static_cast<eLangue>(choisi.toInt());
    // Stops here when the switch was merely brought in line with the controller, as MetsLangue and
    // CocheLangue can do.
    if (langue == ctrl.languePanneau)
        return;
    ctrl.languePanneauDemandee = langue;
    // Refused (a language the personal context lacks), the panel is still
    // made again, for the language it had.
    ctrl.ChangeLangueStatistiques(langue);
    Reconstruis();
}

QFrame *PanneauParent::CreeSeparateurPanneau(QWidget *parent)
{
    auto *ligne = new QFrame(parent);
    ligne->setObjectName(QStringLiteral("SeparateurPanneau"));
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Plain);
    ligne->setFixedHeight(1);
    return ligne;
}

void PanneauParent::MetsStylePanneauPrimaire(QWidget *w)
{
    w->setObjectName(QStringLiteral("PanneauPrimaire"));
    if (w->layout() != nullptr)
        w->layout()->setContentsMargins(0, 0, 0, 0);
    else
        w->setContentsMargins(0, 0, 0, 0);
}

void PanneauParent::MetsStylePanneauTertiaire(QWidget *w)
{
    w->setObjectName(QStringLiteral("PanneauTertiaire"));
    // Margins go to the layout, so a widget styled before it has one gets the name but not the
    // margins.
    if (w->layout() != nullptr)
        w->layout()->setContentsMargins(8, 0, 8, 0);
}

void PanneauParent::MetsStylePanneauTertiaireAvecTitre(QWidget *w)
{
    w->setObjectName(QStringLiteral("PanneauTertiaireAvecTitre"));
    if (w->layout() != nullptr)
        w->layout()->setContentsMargins(0, 17, 0, 0);
}

void PanneauParent::MetsStylePanneauTertiaireBordure(QWidget *w, bool avecBordure)
{
    // The order matters: this call sets the margins and a plain object name, which the next
    // statement replaces with the border variant.
    MetsStylePanneauTertiaire(w);
    w->setObjectName(avecBordure ? QStringLiteral("PanneauTertiaireAvecBordure")
                                 : QStringLiteral("PanneauTertiaireSansBordure"));
}

int PanneauParent::CoteTarte(double hauteurMinimale, int largeurPanneau, bool aParent, double hauteurZone)
{
    // The side is a quarter of the zone's height, but no less than the minimum h, then limited by
    // the panel's width and by 300. With h = 120, a width of 260 and a zone of 800, q is 200 and
    // the side 200; a zone of 1200 gives q = 300 and the width limits the side to 260. Without a
    // parent the side never exceeds h.
    double const h = hauteurMinimale;
    double const a = aParent ? std::max(static_cast<double>(largeurPanneau), h) : h;
    double const q = std::max(0.0, hauteurZone) / 4.0;
    double const cote = std::min(std::min(a, 300.0), std::max(h, q));
    return QSizeF(cote, cote).toSize().width();
}

QSize PanneauParent::DonneTailleTarte(Tarte const *) const
{
    // Without a zone or its widget the height stays 0, and CoteTarte falls back to the minimum
    // height, capped at 300.
    double hauteurZone = 0;
    if (IZonePanneaux *zone = ZoneDuWidget(const_cast<PanneauParent *>(this)))
        if (QWidget *w = zone->DonneWidgetZone())
            hauteurZone = w->height();
    int const cote = CoteTarte(Tarte::HauteurMinimale(), width(), parentWidget() != nullptr, hauteurZone);
    return {cote, cote};
}

void PanneauParent::EnleveMargeHautContenu()
{
    QMargins m = dispositionContenu->contentsMargins();
    m.setTop(0);
    dispositionContenu->setContentsMargins(m);
}

void PanneauParent::showEvent(QShowEvent *evenement)
{
    QWidget::showEvent(evenement);
    Actualise();
    // Off while the panel was built and sized, the vertical bar shows when
    // needed from the first show on.
    if (defilement != nullptr && defilement->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PanneauParent::contextMenuEvent(QContextMenuEvent *evenement)
{
    if (IZonePanneaux *zone = ZoneDuWidget(this))
        zone->DemandeMenuPanneau(evenement->globalPos());
    // Accepted with or without a zone, so the event doesn't travel on to the parent widget.
    evenement->accept();
}

// ---- Internal links ----

PanneauParent::Paires PanneauParent::LisPairesLien(QString const &lien)
{
    // Gives the decoded name and value pairs after the first question mark, in link order.
    // "?action=PriseEtiquetteCliquee&rang=2&rang=3" yields action and rang = 2: the first of two
    // equal names wins. Without a question mark the list is empty.
    Paires paires;
    QStringView reste(lien);
    if (reste.startsWith(kSchemaLien, Qt::CaseInsensitive))
        reste = reste.mid(kSchemaLien.size());
    qsizetype const question = reste.indexOf(u'?');
    if (question < 0)
        return paires;
    reste = reste.mid(question + 1);
    QSet<QString> vus;
    int parametres = 0;
    // Splitting comes before decoding, so an escaped ampersand or equals sign stays inside its
    // name or value.
    for (QStringView morceau : reste.split(u'&', Qt::SkipEmptyParts)) {
        qsizetype const egal = morceau.indexOf(u'=');
        QStringView const nomBrut = egal < 0 ? morceau : morceau.left(egal);
        QStringView const valeurBrute = egal < 0 ? QStringView() : morceau.mid(egal + 1);
        // A malformed escape is kept as written: it then names nothing.
        QString const nom = QUrl::fromPercentEncoding(nomBrut.toUtf8());
        QString const valeur = QUrl::fromPercentEncoding(valeurBrute.toUtf8());
        if (nom.isEmpty() || vus.contains(nom))
            continue;
        // The action isn't counted against the limit, so it is still found when it follows ten or
        // more parameters.
        if (nom != QLatin1String("action")) {
            if (parametres == kMaxParametresLien)
                continue;
            ++parametres;
        }
        vus.insert(nom);
        paires.emplace_back(nom, valeur);
    }
    return paires;
}

int PanneauParent::ChoisisSlotLien(QMetaObject const &classe, Paires const &paires, QVariantList &arguments)
{
    // Returns the slot's index in the class's full method table, or -1 with the arguments left
    // empty. Link parameters are matched by name, so their order is free and names the slot
    // doesn't have are ignored.
    arguments.clear();
    auto const valeurDe = [&paires](QString const &nom) -> QString const * {
        for (auto const &[n, v] : paires)
            if (n == nom)
                return &v;
        return nullptr;
    };
    QString const *action = valeurDe(QStringLiteral("action"));
    if (action == nullptr || action->isEmpty())
        return -1;
    // Only the panels' own methods: anything this base or QWidget and QObject
    // declare (deleteLater, close, destroyed...) stays out of a link's reach.
    bool estPanneau = false;
    for (QMetaObject const *m = &classe; m != nullptr; m = m->superClass())
        if (m == &PanneauParent::staticMetaObject)
            estPanneau = true;
    if (!estPanneau)
        return -1;
    // Qt numbers inherited methods first, so starting at this count skips what PanneauParent and
    // its bases declare. That holds only for a class derived from PanneauParent, hence the walk up
    // the superclasses.
    int const premier = PanneauParent::staticMetaObject.methodCount();
    int choisi = -1;
    QVariantList choisis;
    for (int i = premier; i < classe.methodCount(); ++i) {
        QMetaMethod const methode = classe.method(i);
        if (methode.methodType() != QMetaMethod::Slot || QString::fromLatin1(methode.name()) != *action)
            continue;
        QVariantList valeurs;
        bool convient = true;
        QList<QByteArray> const noms = methode.parameterNames();
        for (int p = 0; p < methode.parameterCount() && convient; ++p) {
            QString const *texte = valeurDe(QString::fromLatin1(noms.value(p)));
            int const type = methode.parameterType(p);
            // Each parameter needs a value in the link, defaults included. The action
            // "PriseEtiquetteCliquee" with rang=2 gives the list [2]; with rang missing or "abc"
            // the slot doesn't fit.
            if (texte == nullptr) {
                convient = false;
            } else if (type == QMetaType::Bool) {
                if (*texte == QLatin1String("true") || *texte == QLatin1String("1"))
                    valeurs.append(true);
                else if (*texte == QLatin1String("false") || *texte == QLatin1String("0"))
                    valeurs.append(false);
                else
                    convient = false;
            } else if (type == QMetaType::Int) {
                bool ok = false;
                int const n = texte->toInt(&ok);
                convient = ok;
                if (ok)
                    valeurs.append(n);
            } else {
                convient = false;
            }
        }
        if (!convient)
            continue;
        // Two overloads that both fit: the link is ambiguous, nothing is called.
        if (choisi >= 0)
            return -1;
        choisi = i;
        choisis = valeurs;
    }
    if (choisi >= 0)
        arguments = choisis;
    return choisi;
}

void PanneauParent::PriseUrlChangay(QString const &lien)
{
    if (!lien.startsWith(kSchemaLien, Qt::CaseInsensitive))
        return;
    QVariantList arguments;
    // metaObject() is virtual, so the search covers the concrete panel's slots, not just those
    // known to this class.
    int const indice = ChoisisSlotLien(*metaObject(), LisPairesLien(lien), arguments);
    if (indice < 0)
        return;
    QMetaMethod const methode = metaObject()->method(indice);
    std::vector<QGenericArgument> args;
    // Each generic argument keeps a pointer to its value, so the values sit in fixed arrays that
    // neither move nor end before the call. The direct connection runs the slot before this method
    // returns.
    bool booleens[kMaxParametresLien];
    int entiers[kMaxParametresLien];
    for (int p = 0; p < arguments.size() && p < kMaxParametresLien; ++p) {
        if (arguments[p].typeId() == QMetaType::Bool) {
            booleens[p] = arguments[p].toBool();
            args.emplace_back("bool", &booleens[p]);
        } else {
            entiers[p] = arguments[p].toInt();
            args.emplace_back("int", &entiers[p]);
        }
    }
    // Padding with empty arguments, which Qt takes as absent, lets one call serve slots with zero
    // to ten parameters.
    args.resize(kMaxParametresLien);
    methode.invoke(this, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                   args[7], args[8], args[9]);
}
