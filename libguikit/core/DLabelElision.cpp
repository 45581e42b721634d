#include "libguikit/core/DLabelElision.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

QString const kEllipseLabel = QStringLiteral("\u2026");

// Where the hidden first line of an elision at the start is put: far to the left
// of any painting, yet within the range of the text engine's fixed-point
// coordinates, so that drawing it computes no overflowing position.
constexpr double kHorsVue = -16777216.0;

// The document that turns rich text into text and formats, shared by every
// label; never destroyed, so that it outlives the application's fonts.
QTextDocument &DocumentPartage()
{
    static QTextDocument *const document = new QTextDocument();
    return *document;
}

} // namespace

DLabelElision::DLabelElision(QWidget *parent) : QWidget(parent)
{
    Init(QString());
}

DLabelElision::DLabelElision(QString const &t, QWidget *parent) : QWidget(parent)
{
    Init(t);
}

DLabelElision::~DLabelElision() = default;

void DLabelElision::Init(QString const &t)
{
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setFont(font());
    MesureEllipse();
    PrendsTexte(t, true);
    fondEllipse = Qt::transparent;
}

void DLabelElision::MetsTexteDansLayout(QTextLayout &l, QString const &t, bool texteRiche)
{
    l.clearFormats();
    if (texteRiche) {
        QTextDocument &document = DocumentPartage();
        document.setHtml(t);
        for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
            l.setFormats(bloc.textFormats());
        l.setText(document.toRawText());
        document.clear();
    } else {
        l.setText(t);
    }
    l.setCacheEnabled(false);
    l.beginLayout();
    l.endLayout();
}

// The widest of the text's lines, each laid out on an unbounded width so that
// only the hard breaks end one. (QTextLayout::maximumWidth adds up the lines that
// follow a hard break instead.)
double DLabelElision::DonneLargeurMax(QTextLayout &l)
{
    double largeur = 0;
    l.beginLayout();
    for (QTextLine ligne = l.createLine(); ligne.isValid(); ligne = l.createLine()) {
        ligne.setLineWidth(2147483647.0);
        largeur = std::max(largeur, ligne.naturalTextWidth());
    }
    l.endLayout();
    return largeur;
}

void DLabelElision::PrendsTexte(QString const &t, bool texteRiche)
{
    if (texteRiche == riche && QString(texte) == t)
        return;
    texte = UniChaine(t);
    riche = texteRiche;
    sale = true;
    MetsTexteDansLayout(layout, t, texteRiche);
    update();
}

QString DLabelElision::DonneTexte() const
{
    return layout.text();
}

void DLabelElision::PrendsModeElision(Elision m)
{
    mode = m;
    sale = true;
}

void DLabelElision::PrendsAlignement(Qt::Alignment alignement)
{
    option.setAlignment(alignement);
    sale = true;
}

void DLabelElision::PrendsPolice(QFont const &police)
{
    setFont(police);
    layout.setFont(police);
    MesureEllipse();
    sale = true;
}

void DLabelElision::PrendsPalette(QPalette palette)
{
    setPalette(palette);
}

void DLabelElision::PrendsCouleurBase(QColor couleur)
{
    couleurBase = couleur;
}

void DLabelElision::PrendsCouleurFondElipse(QColor const &couleur)
{
    fondEllipse = couleur;
}

double DLabelElision::LargeurEllipse() const
{
    return largeurEllipse;
}

void DLabelElision::MesureEllipse()
{
    largeurEllipse = RoutinesGeneralesQt::DonneTailleTexteBrut(kEllipseLabel, layout.font(), Qt::AlignLeft).width();
}

void DLabelElision::AjusteElision(QSize const &taille)
{
    if (!taille.isValid())
        return;
    elide = false;
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double const W = taille.width();
    double const E = LargeurEllipse();
    double const M = DonneLargeurMax(layout);

    layout.beginLayout();
    QTextLine ligne = layout.createLine();
    QTextLine derniere = ligne;
    if (ligne.isValid()) {
        ligne.setLineWidth(W);
        if (mode != ElisionAucune && M > ligne.naturalTextWidth()) {
            elide = true;
            double const D = W - E;
            ligne.setPosition(QPointF(0, 0));
            if (mode == ElisionFin) {
                ligne.setLineWidth(D);
            } else if (mode == ElisionDebut) {
                ligne.setLineWidth(static_cast<int>(E + M - D));
                ligne.setPosition(QPointF(kHorsVue, 0));
                QTextLine seconde = layout.createLine();
                if (seconde.isValid()) {
                    seconde.setLineWidth(D);
                    seconde.setPosition(QPointF(E, 0));
                }
                derniere = seconde;
            }
        }
    }
    if (derniere.isValid()) {
        longueurLigne = static_cast<int>(std::ceil(derniere.naturalTextWidth()));
        hauteurLigne = static_cast<int>(std::ceil(derniere.height()));
    } else {
        longueurLigne = 0;
        hauteurLigne = 0;
    }
    layout.endLayout();
    update();
}

int DLabelElision::DonneLongueurLigne() const
{
    return longueurLigne + (elide ? static_cast<int>(LargeurEllipse()) : 0);
}

QString DLabelElision::DonneTexteAvecElision(int largeur) const
{
    QString const tout(texte);
    if (!elide)
        return tout;
    QFontMetrics const mesures(layout.font());
    double reste = largeur - LargeurEllipse();
    QString resultat;
    for (QChar c : tout) {
        int const avance = mesures.horizontalAdvance(c);
        if (avance > reste)
            break;
        resultat.append(c);
        reste -= avance;
    }
    if (resultat.size() < tout.size())
        resultat.append(QStringLiteral("..."));
    return resultat;
}

void DLabelElision::render(QPainter *painter, QPoint const &decalage, QRegion const &, QWidget::RenderFlags)
{
    if (painter == nullptr)
        return;
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent evenement(size(), QSize());
        QCoreApplication::sendEvent(this, &evenement);
    }
    if (sale) {
        AjusteElision(size());
        sale = false;
    }
    painter->save();
    painter->translate(decalage);
    painter->setFont(layout.font());
    if (couleurBase.isValid())
        painter->setPen(couleurBase);
    layout.draw(painter, QPointF(0, 0));
    if (elide) {
        double const E = LargeurEllipse();
        double x = 0;
        if (mode == ElisionFin)
            x = longueurLigne;
        else if (mode == ElisionDebut && option.alignment() == Qt::AlignRight)
            x = width() - longueurLigne - E;
        QFontMetricsF const mesures(layout.font());
        if (fondEllipse != QColor(Qt::transparent)) {
            painter->save();
            painter->setPen(Qt::transparent);
            painter->setBrush(QBrush(fondEllipse));
            painter->drawRect(QRectF(x, 0, E, std::ceil(mesures.height())));
            painter->restore();
        }
        painter->drawText(QPointF(x, mesures.ascent()), kEllipseLabel);
    }
    painter->restore();
}

void DLabelElision::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(&painter, QPoint(0, height() / 2 - hauteurLigne / 2), QRegion(),
           QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));
}

void DLabelElision::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    sale = true;
}

QSize DLabelElision::sizeHint() const
{
    QSize taille = minimumSizeHint();
    if (texte.EstVide())
        return taille;
    QTextLayout l;
    l.setFont(font());
    MetsTexteDansLayout(l, texte, riche);
    taille.setWidth(static_cast<int>(std::ceil(DonneLargeurMax(l))));
    return taille;
}

QSize DLabelElision::minimumSizeHint() const
{
    return QSize(-1, fontMetrics().height());
}
