#pragma once

// What the end-to-end tests look at in a corrector window: the underlines of
// the text view and their pixels on the grabbed viewport, the detections list's
// rows, the bubble and its buttons, and the messages of the correctors'
// journal.

#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>

#include "Quorvel/correction-zone/BoutonContextuelInfobulle.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/views/DTabWidget.h"

namespace essais_correction {

inline QString TexteVue(ZoneCorrection *zone)
{
    QString t = QString::fromStdU16String(zone->DonneVue()->DonneToutLeTexte().Texte());
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t;
}

inline QString TexteDe(ZoneCorrection *zone, SouligneQt const *s)
{
    return TexteVue(zone).mid(s->DonneDebut(), s->DonneFin() - s->DonneDebut());
}

// The placed underlines of detections still to be treated, in text order.
inline std::vector<SouligneQt *> Soulignes(ZoneCorrection *zone)
{
    std::vector<SouligneQt *> liste;
    for (SouligneQt *s : zone->DonneVue()->DonneSoulignes())
        if (s->EstInscrit())
            liste.push_back(s);
    std::sort(liste.begin(), liste.end(),
              [](SouligneQt const *a, SouligneQt const *b) { return a->DonneDebut() < b->DonneDebut(); });
    return liste;
}

// The underline that meets the n-th occurrence of the words (0 the first), or
// null.
inline SouligneQt *SouligneSur(ZoneCorrection *zone, QString const &mot, int occurrence = 0)
{
    QString const texte = TexteVue(zone);
    int p = -1;
    for (int i = 0; i <= occurrence; ++i) {
        p = static_cast<int>(texte.indexOf(mot, p + 1));
        if (p < 0)
            return nullptr;
    }
    for (SouligneQt *s : Soulignes(zone))
        if (s->DonneDebut() < p + mot.size() && s->DonneFin() > p)
            return s;
    return nullptr;
}

// The rows of the detections list that hold a detection, every section open.
inline std::vector<QModelIndex> LignesDetections(ZoneCorrection *zone)
{
    std::vector<QModelIndex> lignes;
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
        if (e != nullptr && e->EstContenu() && !e->EstTitreDeSection())
            lignes.push_back(i);
    }
    return lignes;
}

// The rows of detections still to be treated.
inline int DetectionsATraiter(ZoneCorrection *zone)
{
    int n = 0;
    for (QModelIndex const &i : LignesDetections(zone))
        if (zone->DonneModeleDetections()->DonneElement(i)->DonneEtat() == 0)
            ++n;
    return n;
}

// The word's first segment in the viewport's coordinates.
inline QRect Boite(ZoneCorrection *zone, int debut, int fin)
{
    SegmentsTexte const s = zone->DonneVue()->DonneSegmentsIntervalle(debut, fin, nullptr);
    if (s.isEmpty())
        return {};
    return QRect(s[0].x, s[0].y, s[0].largeur, s[0].hauteur);
}

// The band just below the range's first segment, where its underline goes.
inline QRect Bande(ZoneCorrection *zone, int debut, int fin)
{
    QRect const b = Boite(zone, debut, fin);
    return QRect(b.left(), b.bottom() - 1, b.width(), 7);
}

inline QColor CouleurTheme(char const *nom) { return ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom)); }

// Whether the pixel is the colour drawn over the white page with some
// coverage (smoothed lines cover their edge pixels partly).
inline bool Couvert(QColor pixel, QColor c)
{
    int const ecarts[3] = {255 - c.red(), 255 - c.green(), 255 - c.blue()};
    int const valeurs[3] = {pixel.red(), pixel.green(), pixel.blue()};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (ecarts[i] > ecarts[k])
            k = i;
    if (ecarts[k] < 30)
        return false;
    double const a = (255.0 - valeurs[k]) / ecarts[k];
    if (a < 0.4 || a > 1.15)
        return false;
    int residu = 0;
    for (int i = 0; i < 3; ++i)
        residu += std::abs(static_cast<int>(std::lround(255 - a * ecarts[i])) - valeurs[i]);
    return residu < 45;
}

inline int PixelsCouverts(QImage const &image, QRect r, QColor couleur)
{
    int n = 0;
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Couvert(image.pixelColor(x, y), couleur))
                ++n;
    return n;
}

// Pixels of the band in one of the fault colours (red, orange, violet).
inline int PixelsFaute(QImage const &image, QRect const &bande)
{
    return PixelsCouverts(image, bande, CouleurTheme("couleurCorrSouligneRouge")) +
           PixelsCouverts(image, bande, CouleurTheme("couleurCorrSouligneOrange")) +
           PixelsCouverts(image, bande, CouleurTheme("couleurCorrSouligneViolet"));
}

inline QImage Image(ZoneCorrection *zone)
{
    zone->DonneVue()->viewport()->repaint();
    return zone->DonneVue()->viewport()->grab().toImage();
}

// The viewport scrolled so that the range shows.
inline void MontrePlage(ZoneCorrection *zone, int debut)
{
    QTextCursor curseur = zone->DonneVue()->textCursor();
    curseur.setPosition(debut);
    zone->DonneVue()->setTextCursor(curseur);
    zone->DonneVue()->ensureCursorVisible();
    QCoreApplication::processEvents();
}

inline QList<BoutonContextuelInfobulle *> BoutonsLigne(sDonneesTT const &ligne)
{
    QList<BoutonContextuelInfobulle *> boutons;
    if (ligne.cadreBoutons != nullptr)
        for (auto *b : ligne.cadreBoutons->findChildren<BoutonContextuelInfobulle *>())
            if (b->isVisibleTo(ligne.cadreBoutons))
                boutons.append(b);
    return boutons;
}

inline BoutonContextuelInfobulle *BoutonCommande(sDonneesTT const &ligne, eCommandesCorrecteur commande)
{
    for (BoutonContextuelInfobulle *b : BoutonsLigne(ligne))
        if (b->DonneCommande() == commande)
            return b;
    return nullptr;
}

// The button that puts the row's proposal in the text.
inline BoutonContextuelInfobulle *BoutonCorrection(sDonneesTT const &ligne)
{
    if (BoutonContextuelInfobulle *b = BoutonCommande(ligne, cmdCorriger))
        return b;
    return BoutonCommande(ligne, cmdRemplacer);
}

// The lines of one journal category and level while the capture lives: the
// correctors' openings and closings unless told otherwise.
class CaptureJournal {
public:
    explicit CaptureJournal(char const *categorie = "quorvel.correcteur", QtMsgType type = QtInfoMsg)
        : categorie(categorie), type(type)
    {
        std::lock_guard<std::mutex> garde(Verrou());
        Courante() = this;
        Precedent() = qInstallMessageHandler(&CaptureJournal::Recoit);
    }
    ~CaptureJournal()
    {
        qInstallMessageHandler(Precedent());
        std::lock_guard<std::mutex> garde(Verrou());
        Courante() = nullptr;
    }
    QStringList Lignes() const
    {
        std::lock_guard<std::mutex> garde(Verrou());
        return lignes;
    }

private:
    static void Recoit(QtMsgType type, QMessageLogContext const &contexte, QString const &message)
    {
        {
            std::lock_guard<std::mutex> garde(Verrou());
            if (Courante() != nullptr && contexte.category != nullptr &&
                qstrcmp(contexte.category, Courante()->categorie) == 0 && type == Courante()->type)
                Courante()->lignes << message;
        }
        if (QtMessageHandler suivant = Precedent())
            suivant(type, contexte, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    static QtMessageHandler &Precedent()
    {
        static QtMessageHandler precedent = nullptr;
        return precedent;
    }
    static std::mutex &Verrou()
    {
        static std::mutex verrou;
        return verrou;
    }
    static CaptureJournal *&Courante()
    {
        static CaptureJournal *courante = nullptr;
        return courante;
    }
    char const *categorie;
    QtMsgType type;
    QStringList lignes;
};

} // namespace essais_correction
