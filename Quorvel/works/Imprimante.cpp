/*
 * Computes the strips of a printed page and draws its header, footer and optional note. Web
 * printing starts in ImprimeAfficheurHtml, which hands the body rectangle and this object to the
 * viewer; the page slots go through DecorePage, which computes the zones once and draws the three
 * strips. The header title and the clock are shared by the whole process, while the note pointer
 * decides whether the geometry reserves a note strip. The note must therefore be set before the
 * zones are computed.
 */
#include "Quorvel/works/Imprimante.h"

#include <cmath>
#include <ctime>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "Quorvel/works/FenNote.h"
#include "libcorekit/platform/InfosApplication.h"

QString Imprimante::titreEntete;

namespace {

Imprimante::Horloge &HorlogeImprimante()
{
    // Built on first use, and empty until MetsHorloge fills it; DonneTexteDate reads an empty
    // clock as the system's.
    static Imprimante::Horloge horloge;
    return horloge;
}

QPen StyloCadreImprimante()
{
    // The strips are drawn with the painter's transform reset, so the width of 3 is not scaled
    // along with the page contents.
    QPen stylo(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return stylo;
}

QFont PoliceCadreImprimante(int hauteurBande)
{
    QFont police = QApplication::font();
    // The text takes 55% of the strip's height: a strip of 20 pixels gives 11. The floor of 1 is
    // there because Qt rejects a pixel size of zero or less.
    police.setPixelSize(std::max(1, static_cast<int>(std::lround(hauteurBande * 0.55))));
    return police;
}

} // namespace

DImprimanteAbs::ZonesPage CalculeRectanglesPage(int r, QRect const &page, QRect const &papier, bool avecNote)
{
    DImprimanteAbs::ZonesPage zones;
    // The printable area is moved to the origin, so its margins do not shift the strips; the paper
    // rectangle keeps its own coordinates.
    QRect const p = page.translated(-page.topLeft());
    double const w = p.width();
    double const h = p.height();
    zones[kRectPage] = p;
    zones[kRectPapier] = papier;
    // At r = 100 with a page of 800 by 1100, the body is 725 by 1020 at (50, 40), the header
    // covers rows 20 to 39 and the footer rows 1059 to 1078. QRect's bottom is its last row, so
    // the footer starts on the body's last row.
    QRect corps = QRectF(0.5 * r, 0.4 * r, w - 0.75 * r, h - 0.8 * r).toRect();
    zones[kRectEntete] = QRectF(corps.left(), p.top() + 0.2 * r, corps.width(), 0.2 * r).toRect();
    QRect const pied = QRectF(corps.left(), corps.bottom(), corps.width(), 0.2 * r).toRect();
    zones[kRectPied] = pied;
    if (avecNote) {
        // The note strip is taken from the bottom of the body. With the figures above it moves up
        // 29 rows from the footer and is stretched down to row 1059, covering rows 1030 to 1059,
        // and the body then ends at row 1030.
        QRect noteZone = pied.translated(0, -static_cast<int>(std::lround(pied.height() * 1.45)));
        noteZone.setBottom(pied.top());
        corps.setBottom(noteZone.top());
        zones[kRectNote] = noteZone;
    }
    zones[kRectCorps] = corps;
    return zones;
}

bool PageDansIntervalle(bool intervallePages, int premiere, int derniere, int page)
{
    if (!intervallePages)
        return true;
    // A bound of zero or less is open: with first 3 and last 0, page 2 is left out and page 3
    // onwards is printed.
    if (premiere > 0 && page < premiere)
        return false;
    if (derniere > 0 && page > derniere)
        return false;
    return true;
}

Imprimante::Imprimante() = default;

Imprimante::~Imprimante() = default;

Imprimante *Imprimante::Instance(int type, QString const &titre, int)
{
    static Imprimante *instance = new Imprimante;
    // Each call replaces the title, so an empty argument also discards one set earlier through
    // MetsTitreEntete.
    titreEntete = titre.isEmpty() ? DonneTitreModule(type) : titre;
    return instance;
}

QString Imprimante::DonneTitreModule(int type)
{
    switch (type) {
    case 1:
        return TraduisPourApplication("Quorvel – Correcteur", "Entête d'impression");
    case 2:
        return TraduisPourApplication("Quorvel – Dictionnaires", "Entête d'impression");
    case 3:
        return TraduisPourApplication("Quorvel – Guides", "Entête d'impression");
    default:
        return TraduisPourApplication("Quorvel –", "Entête d'impression");
    }
}

void Imprimante::MetsHorloge(Horloge horloge)
{
    HorlogeImprimante() = std::move(horloge);
}

void Imprimante::MetsWidgetNote(FenNote *nouvelle)
{
    // The old note is restarted before the new one is stopped, so setting the same note twice
    // leaves it stopped; the reverse order would leave it animated. Null removes the note strip.
    if (note)
        note->MetsAnimationActive(true);
    if (nouvelle)
        nouvelle->MetsAnimationActive(false);
    note = nouvelle;
}

DImprimanteAbs::ZonesPage Imprimante::CalculeRectangles(QPrinter *imprimante) const
{
    if (!imprimante)
        return ZonesPage();
    int const r = imprimante->resolution();
    QRect const page = imprimante->pageLayout().paintRectPixels(r);
    QRect const papier = imprimante->pageLayout().fullRectPixels(r);
    return CalculeRectanglesPage(r, page, papier, note != nullptr);
}

DImprimanteAbs::ZonesPage Imprimante::CalculeRectanglesDevice(QPaintDevice *device) const
{
    // A printer brings its own page layout and resolution. On another device the whole surface
    // serves as both page and paper, at its vertical logical resolution.
    if (auto *imprimante = dynamic_cast<QPrinter *>(device))
        return CalculeRectangles(imprimante);
    if (!device)
        return ZonesPage();
    QRect const page(0, 0, device->width(), device->height());
    return CalculeRectanglesPage(device->logicalDpiY(), page, page, note != nullptr);
}

void Imprimante::DessineEnteteDans(QPainter &painter, QRect const &entete, int page) const
{
    painter.save();
    painter.resetTransform();
    painter.setPen(StyloCadreImprimante());
    QFont const police = PoliceCadreImprimante(entete.height());
    painter.setFont(police);
    QFontMetrics const mesures(police, painter.device());
    QString const textePage = QString(TraduisPourApplication("Page {1}")).replace(QStringLiteral("{1}"),
                                                                                   QString::number(page));
    int const largeurPage = mesures.horizontalAdvance(textePage);
    // The page number keeps its full width and the title gives way: in a strip of 725 with a
    // number 60 wide, the title is cut at 665.
    QString const titre = mesures.elidedText(titreEntete, Qt::ElideRight, std::max(0, entete.width() - largeurPage));
    QRect cadreTitre;
    painter.drawText(entete, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, titre, &cadreTitre);
    painter.drawText(entete, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, textePage);
    // drawText has filled cadreTitre with the title's real extent. With the strip ending at row 39
    // and the title at row 31, the rule is drawn at row 35.
    int const y = (entete.bottom() + cadreTitre.bottom()) / 2;
    painter.drawLine(entete.left(), y, entete.right(), y);
    painter.restore();
}

QString Imprimante::DonneTexteDate() const
{
    Horloge const &horloge = HorlogeImprimante();
    QDateTime const maintenant = horloge ? horloge() : QDateTime::currentDateTime();
    QDate const date = maintenant.date();
    QTime const heure = maintenant.time();
    std::tm t{};
    // std::tm counts years from 1900 and months and days of the year from 0. Qt numbers Sunday 7,
    // which the remainder turns into the 0 that tm expects.
    t.tm_year = date.year() - 1900;
    t.tm_mon = date.month() - 1;
    t.tm_mday = date.day();
    t.tm_wday = date.dayOfWeek() % 7;
    t.tm_yday = date.dayOfYear() - 1;
    t.tm_hour = heure.hour();
    t.tm_min = heure.minute();
    t.tm_sec = heure.second();
    QString const jour = DonneDateFormatay(&t, DonneLocaleApplication());
    return QString(TraduisPourApplication("Imprimé le {1}", "{1} : date d'aujourd’hui"))
        .replace(QStringLiteral("{1}"), jour);
}

void Imprimante::DessinePiedDans(QPainter &painter, QRect const &pied, QString const &texteBas) const
{
    painter.save();
    painter.resetTransform();
    painter.setPen(StyloCadreImprimante());
    painter.setFont(PoliceCadreImprimante(pied.height()));
    QString const produit = QString(DonneNomProduitEtVersion()) + QLatin1Char(' ') + QString(DonneNomVersion());
    painter.drawText(pied, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, produit);
    // Without the application's settings (a window printed alone) the date
    // is printed, as by default.
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    // With the date on the right the bottom text takes the centre; without the date it moves to
    // the right.
    if (reglages == nullptr || reglages->DonneImprimeDate()) {
        painter.drawText(pied, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, texteBas);
        painter.drawText(pied, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, DonneTexteDate());
    } else {
        painter.drawText(pied, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, texteBas);
    }
    // The rule sits between the strip's top and the product text, which the
    // product name alone decides.
    QRect const cadreNom = painter.boundingRect(pied, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                                                QString(DonneNomProduitEtVersion()));
    // boundingRect measures with the font set above, so the painter must still hold it here.
    int const y = (pied.top() + cadreNom.top()) / 2;
    painter.drawLine(pied.left(), y, pied.right(), y);
    painter.restore();
}

void Imprimante::DessineEntete(QPrinter *imprimante, QPainter *painter, int page)
{
    if (!painter)
        return;
    DessineEnteteDans(*painter, CalculeRectangles(imprimante)[kRectEntete], page);
}

void Imprimante::DessinePiedDePage(QPrinter *imprimante, QPainter *painter, int)
{
    if (!painter)
        return;
    DessinePiedDans(*painter, CalculeRectangles(imprimante)[kRectPied], DonneMentionDroits());
}

QWidget *Imprimante::DonneWidgetAImprimer()
{
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = note ? note->DonneAfficheurHtml() : nullptr;
    return afficheur ? afficheur->PreteMoiEnWidget() : nullptr;
}

void Imprimante::TermineImpression()
{
    if (!note)
        return;
    // Lifts the fixed width that DessineNote imposes, back to Qt's widest limits, and restarts the
    // animation that MetsWidgetNote stopped.
    note->setMinimumWidth(0);
    note->setMaximumWidth(QWIDGETSIZE_MAX);
    note->MetsAnimationActive(true);
}

void Imprimante::DessineNote(QPainter &painter, QRect const &zone)
{
    if (!note || zone.height() <= 0 || note->height() <= 0)
        return;
    int const h = zone.height();
    int const w = zone.width();
    // The note gets the strip's proportions so that one scale fills both directions. For a strip
    // of 725 by 30 and a note 60 high, the width becomes 1450, and the scale of 0.5 brings it back
    // to 725 by 30.
    note->setFixedWidth(static_cast<int>(std::lround(double(w) / h * note->height())));
    note->ensurePolished();
    // Lets the pending layout take effect before rendering. Events may also destroy the note,
    // which clears the QPointer, hence the second test.
    QCoreApplication::processEvents();
    if (!note)
        return;
    painter.save();
    painter.resetTransform();
    // Translating before scaling keeps the strip's offset in unscaled pixels.
    painter.translate(zone.topLeft());
    double const echelle = double(h) / note->height();
    painter.scale(echelle, echelle);
    note->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
    TermineImpression();
}

void Imprimante::DecorePage(QPaintDevice *device, QPainter *painter, int page, QString const &texteBas)
{
    if (!painter)
        return;
    ZonesPage const zones = CalculeRectanglesDevice(device);
    painter->save();
    painter->resetTransform();
    DessineEnteteDans(*painter, zones[kRectEntete], page);
    DessinePiedDans(*painter, zones[kRectPied], texteBas.isEmpty() ? QString(DonneMentionDroits()) : texteBas);
    DessineNote(*painter, zones[kRectNote]);
    painter->restore();
}

bool Imprimante::ImprimeAfficheurHtml(QPrinter *imprimante, DAfficheurHtmlAbstraitPourQuorvel *afficheur,
                                      bool avecEnteteEtPied)
{
    if (!imprimante || !afficheur)
        return false;
    ZonesPage const zones = CalculeRectangles(imprimante);
    // The viewer receives this object to call back for decoration. The true returned below says
    // that the work was handed over, not how it ended.
    afficheur->PreteMoiEnWidget()->ImprimeWebView(imprimante, zones[kRectCorps], avecEnteteEtPied, this);
    return true;
}

bool Imprimante::ImprimeAfficheurHtmlAvecCadre(QPrinter *imprimante, DAfficheurHtmlAbstraitPourQuorvel *afficheur)
{
    return ImprimeAfficheurHtml(imprimante, afficheur, true);
}

void Imprimante::PriseImprimePageQWebFrame(QPrinter *imprimante, QPainter &painter, int page)
{
    DecorePage(imprimante, &painter, page, QString());
}

void Imprimante::PriseImprimePageQWebFrameSansEnteteEtPied(QPrinter *imprimante, QPainter &painter, int page)
{
    // One space is not empty, so DecorePage prints it in place of the rights notice; the rest of
    // the decoration is drawn as usual.
    DecorePage(imprimante, &painter, page, QStringLiteral(" "));
}
