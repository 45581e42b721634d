/*
 * Builds the writing-performance panel: four lines of error rates, then the five level names
 * beside a bar. The constructor lays out both sections and ends with Actualise, which asks the
 * controller for the figures and spreads them over the lines, the level names and the bar. A
 * double click on a level name comes back as niveauCliquay and goes on to the controller. The
 * reached level is kept nowhere but in the labels' text colour, which the copy reads back, so its
 * two colours must stay different.
 */
#include "Quorvel/prism-panels/PanneauPerformance.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/prisms/Prisme.h"

namespace {

QColor const kRouge(0xA5, 0x3E, 0x3E);

// Sets both text roles, since a widget may paint its text with either; DonneDonneesCopie reads
// WindowText back to find the reached level.
void MetsCouleurTexte(QLabel *label, QColor const &couleur)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Text, couleur);
    p.setColor(QPalette::WindowText, couleur);
    label->setPalette(p);
}

QLabel *NouvelleLigne(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setMinimumWidth(0);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Hands back the frame and, through disposition, its layout with the title already in it, so what
// the caller adds comes below the title.
QFrame *NouvelleSection(QWidget *parent, QString const &titre, QVBoxLayout *&disposition)
{
    auto *section = new QFrame(parent);
    section->setObjectName(QStringLiteral("PanneauPrimaire"));
    section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    disposition = new QVBoxLayout(section);
    disposition->setSpacing(5);
    auto *etiquette = new QLabel(titre, section);
    etiquette->setObjectName(QStringLiteral("PanneauPrimaireTitre"));
    disposition->addWidget(etiquette);
    return section;
}

} // namespace

// ---- Jauge ----

Jauge::Jauge(QWidget *parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumWidth(30);
    setBaseSize(30, 100000);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Jauge::MetsRemplissage(double fraction)
{
    // NaN has to be caught first, as std::clamp would return it unchanged. Infinities also give an
    // empty bar, while 1.4 gives a full one.
    remplissage = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    update();
}

// The two halves meet at 0.5 with red and green both at 0.85. At 0.25 green is 0.2 + 1.3 * 0.25 =
// 0.525; at 1 red is down to 0.85 - 0.75 = 0.10.
QColor Jauge::CouleurRemplissage(double fraction)
{
    double const f = std::clamp(fraction, 0.0, 1.0);
    // Red at 0 to yellow at one half, yellow to green at 1.
    if (f < 0.5)
        return QColor::fromRgbF(0.85f, static_cast<float>(0.2 + 1.3 * f), 0.15f);
    return QColor::fromRgbF(static_cast<float>(0.85 - 1.5 * (f - 0.5)), 0.85f, 0.15f);
}

void Jauge::paintEvent(QPaintEvent *evenement)
{
    QFrame::paintEvent(evenement);
    QPainter peintre(this);
    QRect const cadre = rect().adjusted(1, 1, -1, -1);
    // In a widget 102 high the inner frame spans rows 1 to 100; a fraction of 0.25 gives 25 rows,
    // 76 to 100, so the bar grows upwards.
    int const hauteur = static_cast<int>(std::lround(cadre.height() * remplissage));
    if (hauteur > 0)
        peintre.fillRect(QRect(cadre.left(), cadre.bottom() - hauteur + 1, cadre.width(), hauteur),
                         CouleurRemplissage(remplissage));
    peintre.setPen(QColor(0x99, 0x99, 0x99));
    // drawRect paints one pixel past the rectangle's width and height; without the shrink the
    // right and bottom edges would fall outside the widget.
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- Quorvelmetre ----

Quorvelmetre::Quorvelmetre(CtrlCorrecteur &ctrl, QWidget *parent) : QFrame(parent)
{
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(5);
    auto *cadreNiveaux = new QFrame(this);
    cadreNiveaux->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *dispositionNiveaux = new QVBoxLayout(cadreNiveaux);
    dispositionNiveaux->setContentsMargins(0, 0, 0, 0);
    dispositionNiveaux->setSpacing(20);
    for (int niveau = 1; niveau <= 5; ++niveau) {
        auto *l = new QLabel(QString(ctrl.DonneMotNiveauQuorvelmetre(niveau)), cadreNiveaux);
        l->setObjectName(QStringLiteral("NiveauQuorvelmetre%1").arg(niveau));
        l->setMinimumWidth(0);
        l->setTextFormat(Qt::PlainText);
        UniChaine definition;
        ctrl.DonneDefinitionNiveauQuorvelmetre(definition, niveau);
        l->setToolTip(QString(definition));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont gras = l->font();
        gras.setBold(true);
        l->setFont(gras);
        // QLabel has no double-click signal, so the clicks are caught in eventFilter.
        l->installEventFilter(this);
        MetsCouleurTexte(l, CouleurAutresNiveaux());
        // Inserted at the top but appended to niveaux: level 5 ends highest on screen while index
        // k still stands for level k + 1.
        dispositionNiveaux->insertWidget(0, l);
        niveaux.append(l);
    }
    jauge = new Jauge(this);
    disposition->addWidget(cadreNiveaux, 1);
    disposition->addSpacing(10);
    disposition->addWidget(jauge, 1, Qt::AlignLeft);
}

// A level outside 1 to 5 matches no label and leaves the five names in the ordinary colour.
void Quorvelmetre::MetsNiveauAtteint(int niveau)
{
    for (int k = 0; k < niveaux.size(); ++k)
        MetsCouleurTexte(niveaux[k], k + 1 == niveau ? CouleurNiveauAtteint() : CouleurAutresNiveaux());
}

bool Quorvelmetre::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (auto *l = qobject_cast<QLabel *>(objet)) {
            // A label that is not in the list would give -1 + 1 = 0, which
            // PriseDoubleClicSurNiveau refuses.
            emit niveauCliquay(static_cast<int>(niveaux.indexOf(l)) + 1);
            return true;
        }
    }
    return QFrame::eventFilter(objet, evenement);
}

// ---- PanneauPerformance ----

PanneauPerformance::PanneauPerformance(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauParent(controleur, parent, true)
{
    setObjectName(QStringLiteral("PanneauPerformance"));
    EnleveMargeHautContenu();
    QVBoxLayout *dispositionResultats = nullptr;
    QFrame *resultats = NouvelleSection(contenu, QString(TraduisTexteQuorvel("<B>Résultats</B>")), dispositionResultats);
    auto *chiffres = new QFrame(resultats);
    auto *dispositionChiffres = new QVBoxLayout(chiffres);
    dispositionChiffres->setSpacing(0);
    dispositionChiffres->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        QLabel *l = NouvelleLigne(chiffres);
        if (i == 0 || i == 2)
            MetsCouleurTexte(l, kRouge);
        // The gap splits the lines into two pairs, each headed by a red line.
        if (i == 2)
            dispositionChiffres->addSpacing(10);
        dispositionChiffres->addWidget(l);
        lignes.append(l);
    }
    dispositionResultats->addWidget(chiffres);

    QVBoxLayout *dispositionJauge = nullptr;
    QFrame *sectionJauge = NouvelleSection(contenu, QString(TraduisTexteQuorvel("<B>Quorvelmètre</B>")), dispositionJauge);
    quorvelmetre = new Quorvelmetre(ctrl, sectionJauge);
    dispositionJauge->addWidget(quorvelmetre);
    connect(quorvelmetre, &Quorvelmetre::niveauCliquay, this, &PanneauPerformance::PriseDoubleClicSurNiveau,
            Qt::UniqueConnection);

    grille->addWidget(resultats, 0, 0);
    grille->addWidget(CreeSeparateurPanneau(contenu), 1, 0);
    grille->addWidget(sectionJauge, 2, 0);
    // The empty row 3 takes the spare height, so the sections stay at the top.
    grille->setRowStretch(3, 10);
    // Comes last because it writes to lignes and quorvelmetre, which must exist by then.
    Actualise();
}

Filtre const *PanneauPerformance::DonneFiltreCourant() const { return Prisme::FiltrePerformances(); }

void PanneauPerformance::Actualise()
{
    CtrlCorrecteur::TextesPerformance t;
    ctrl.DonneStatistiquesPerformance(t);
    // The order here decides which line shows which figure, index for index with lignes.
    UniChaine const *textes[] = {&t.texteErreursParMots, &t.texteErreursPar100Mots, &t.texteErreursParPhrases,
                                 &t.texteErreursParPhrase};
    for (int i = 0; i < 4; ++i) {
        QString const texte = *textes[i];
        if (lignes[i]->text() != texte)
            lignes[i]->setText(texte);
    }
    quorvelmetre->MetsNiveauAtteint(t.niveau);
    quorvelmetre->DonneJauge()->MetsRemplissage(t.indicePerformance);
}

QString PanneauPerformance::DonneDonneesCopie() const
{
    // Empty lines are dropped, so they leave no blank line in the copy; the reached level's name,
    // if there is one, comes last.
    QStringList parties;
    for (QLabel *l : lignes)
        if (!l->text().isEmpty())
            parties.append(l->text());
    for (QLabel *l : quorvelmetre->DonneNiveaux())
        if (l->palette().color(QPalette::WindowText) == Quorvelmetre::CouleurNiveauAtteint())
            parties.append(l->text());
    return parties.join(u'\n');
}

void PanneauPerformance::PriseDoubleClicSurNiveau(int niveau)
{
    if (niveau >= 1 && niveau <= 5)
        ctrl.OuvreDictionnairesSurNiveau(niveau);
}
