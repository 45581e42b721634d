// Painting of the corrected text: the selection and the highlights under the
// text, then the underlines and the separators over it.

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libguikit/core/ThemesQt.h"

namespace {

QColor Theme(char const *nom, QColor defaut)
{
    QColor const c = ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
    return c.isValid() ? c : defaut;
}

int ReglageEntier(unsigned int table, unsigned int position, int defaut)
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    Reglage const *r = reglages ? reglages->DonneReglage(ReglagesQuorvel::Id(table, position)) : nullptr;
    return r != nullptr ? r->ValeurEntier() : defaut;
}

// The shade a highlight takes when it is exactly the selection.
QColor TeinteRenforcee(QColor c)
{
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 0;
    c.getHsvF(&h, &s, &v, &a);
    if (s < 0.05f)
        v *= 0.8f;
    else
        s = s + (1 - s) * 0.4f;
    return QColor::fromHsvF(h < 0 ? 0 : h, s, v, a);
}

} // namespace

void TexteCorrigeQt::PrepareVagues()
{
    int const h = RectangleCurseur(0).height();
    QColor const orange = Theme("couleurCorrSouligneOrange", QColor(255, 140, 0));
    QColor const gris = Theme("couleurCorrSouligneGris", QColor(150, 150, 150));
    // The tiles follow the line height and the theme's two colours.
    if (h <= 0 || (h == hauteurLigne && orange == couleurVagueOrange && gris == couleurVagueGrise))
        return;
    hauteurLigne = h;
    couleurVagueOrange = orange;
    couleurVagueGrise = gris;
    largeurEpaisse = h / 8.5;
    largeurVague = h / 12.0;
    largeurFine = h / 17.0;
    decalageTic = std::max(h / 50.0, 1.0);
    periodeVague = h * 0.25;
    double const a = periodeVague;
    QPainterPath vague(QPointF(0, 0));
    vague.cubicTo(QPointF(a / 3, a), QPointF(2 * a / 3, -a), QPointF(a, 0));
    int const cote = std::max(1, static_cast<int>(std::ceil(a)));
    auto tuile = [&](QColor const &couleur) {
        QPixmap p(cote, cote);
        p.fill(Qt::transparent);
        QPainter peintre(&p);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(QPen(couleur, largeurVague));
        peintre.translate(-a, a * 0.5);
        for (int i = 0; i < 3; ++i) {
            peintre.drawPath(vague);
            peintre.translate(a, 0);
        }
        return p;
    };
    vagueOrange = tuile(orange);
    vagueGrise = tuile(gris);
}

void TexteCorrigeQt::paintEvent(QPaintEvent *e)
{
    if (!EstPret()) {
        QTextEdit::paintEvent(e);
        return;
    }
    PrepareVagues();
    bool bouge = false;
    {
        StPassePeinture passe(this);
        PrepareMarques(bouge);
        QPainter peintre(viewport());
        DessineSelectionEtSurlignements(peintre);
    }
    emit SignalAvantPeintureTexte(marquesPasse.debutVisible, marquesPasse.finVisible);
    PrepareCouleursAffichees(marquesPasse.debutVisible, marquesPasse.finVisible);
    QTextEdit::paintEvent(e);
    {
        QPainter peintre(viewport());
        DessineSoulignes(peintre, viewport()->rect());
    }
    if (bouge)
        PriseMarquesDeplacees();
    emit SignalTexteCorrigeRedessinay();
}

namespace {

// Qt draws a stretch that only sets a colour once no stretch drawn before it
// touches it (their pixel rectangles share a column where they meet): such
// a neighbour gets a clear background, which Qt always draws.
void DetacheDuPrecedent(QTextCharFormat &format, int debut, int finPrecedente)
{
    if (debut == finPrecedente)
        format.setBackground(QBrush(Qt::transparent));
}

bool MemesSelections(QList<QTextEdit::ExtraSelection> const &a, QList<QTextEdit::ExtraSelection> const &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].cursor.document() != b[i].cursor.document() || a[i].cursor.anchor() != b[i].cursor.anchor() ||
            a[i].cursor.position() != b[i].cursor.position() || a[i].format != b[i].format)
            return false;
    return true;
}

} // namespace

void TexteCorrigeQt::PrepareCouleursAffichees(int debut, int fin)
{
    std::vector<ChangementCouleur> troncons = couche->Troncons(debut, fin + 1);
    // Qt draws the selected text itself, in the text colour, as it did
    // before the layer: the layer leaves the selection to it.
    QTextCursor const selection = textCursor();
    if (selection.hasSelection()) {
        int const s = selection.selectionStart();
        int const e = selection.selectionEnd();
        std::vector<ChangementCouleur> hors;
        for (ChangementCouleur const &t : troncons) {
            if (t.debut < s)
                hors.push_back({t.debut, std::min(t.fin, s), t.couleur});
            if (t.fin > e)
                hors.push_back({std::max(t.debut, e), t.fin, t.couleur});
        }
        troncons = std::move(hors);
    }
    QList<QTextEdit::ExtraSelection> voulues;
    voulues.reserve(static_cast<qsizetype>(troncons.size()));
    int finPrecedente = -1;
    for (ChangementCouleur const &t : troncons) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(document());
        s.cursor.setPosition(t.debut);
        s.cursor.setPosition(t.fin, QTextCursor::KeepAnchor);
        s.format.setForeground(QBrush(t.couleur));
        DetacheDuPrecedent(s.format, t.debut, finPrecedente);
        finPrecedente = t.fin;
        voulues.append(s);
    }
    if (MemesSelections(voulues, extraSelections()))
        return;
    // This pass paints them: Qt's requests to repaint each one would only
    // paint the same again.
    QSignalBlocker const silence(controleTexte.data());
    setExtraSelections(voulues);
}

QList<QTextLayout::FormatRange> TexteCorrigeQt::FormatsAffichesDuBloc(QTextBlock const &bloc) const
{
    QList<QTextLayout::FormatRange> formats;
    int finPrecedente = -1;
    for (ChangementCouleur const &t : couche->Troncons(bloc.position(), bloc.position() + bloc.length())) {
        QTextLayout::FormatRange f;
        f.start = t.debut - bloc.position();
        f.length = t.fin - t.debut;
        f.format.setForeground(QBrush(t.couleur));
        DetacheDuPrecedent(f.format, t.debut, finPrecedente);
        finPrecedente = t.fin;
        formats.append(f);
    }
    return formats;
}

bool TexteCorrigeQt::SouligneHorsPeinture(SouligneQt const *s) const
{
    return s->ADrapeau(SouligneQt::kNonPlace) || s->DonneFin() < marquesPasse.debutVisible ||
           s->DonneDebut() > marquesPasse.finVisible || s->DonneFin() > marquesPasse.finVisible;
}

void TexteCorrigeQt::PrepareMarques(bool &bouge)
{
    int vs = 0;
    int ve = 0;
    DonnePlageVisible(true, vs, ve);
    marquesPasse.debutVisible = vs;
    marquesPasse.finVisible = ve;
    marquesPasse.separateurs.clear();
    for (Surligne *h : std::as_const(surlignements)) {
        h->peint = 0;
        if (h->DonneFin() < vs || h->DonneDebut() > ve)
            continue;
        h->peint = 1;
        if (h->RecalculeSegments())
            bouge = true;
    }
    for (SouligneQt *s : std::as_const(soulignes)) {
        s->peint = 0;
        if (!SouligneHorsPeinture(s) && s->RecalculeSegments())
            bouge = true;
    }
    for (SeparateurQt *sep : std::as_const(separateurs)) {
        if (!sep->EstPlace() || sep->DonnePosition() < vs || sep->DonnePosition() > ve)
            continue;
        int const position = std::min(sep->DonnePosition(), LongueurDoc());
        GeometriePosition const g = DonneGeometriePosition(position, position, nullptr, true, false);
        marquesPasse.separateurs.append(g.haut - g.hauteur / 4);
    }
}

void TexteCorrigeQt::DessineSelectionEtSurlignements(QPainter &peintre)
{
    static bool dedans = false;
    if (dedans)
        return;
    dedans = true;
    int s = 0;
    int e = 0;
    DonneSelection(s, e);
    bool const reformulation = EstDansPrismeReformulation();
    Surligne *egal = nullptr;
    if (s != e)
        for (Surligne *h : std::as_const(surlignements))
            if (h->DonneDebut() == s && h->DonneFin() == e)
                egal = h;
    bool dessineSelection = s != e;
    QColor couleurEgal;
    if (egal != nullptr) {
        if (reformulation) {
            dessineSelection = egal->couleur == CouleurReformulation2() || egal->couleur.alpha() == 0;
            egal = nullptr;
        } else {
            dessineSelection = false;
            couleurEgal = egal->aCouleurSelection ? egal->couleurSelection
                          : egal->principal       ? couleurSelection
                                                  : TeinteRenforcee(egal->couleur);
        }
    }
    // Paper is light whatever the screen's theme.
    bool const fonce = !enImpression && ThemesSysteme::DonneCouleurDeFondEstFonce();
    for (Surligne *h : std::as_const(surlignements)) {
        if (!h->peint)
            continue;
        QColor c = h == egal ? couleurEgal : h->couleur;
        if (fonce) {
            c = c.darker(250);
            if (c.hsvSaturationF() < 0.6f)
                c = QColor::fromHslF(std::max(c.hslHueF(), 0.0f), 0.6f, c.lightnessF(), c.alphaF());
        }
        for (SegmentTexte const &seg : h->DonneSegments())
            peintre.fillRect(QRect(seg.x, seg.y - 1, seg.largeur, seg.hauteur + 2), c);
    }
    if (dessineSelection) {
        for (SegmentTexte const &seg : DonneSegmentsIntervalle(s, e, nullptr))
            peintre.fillRect(QRect(seg.x, seg.y, seg.largeur, seg.hauteur), couleurSelection);
    }
    dedans = false;
}

void TexteCorrigeQt::DessineSoulignes(QPainter &peintre, QRect const &cadreVue)
{
    QPen const plumeAvant = peintre.pen();
    double const p = largeurEpaisse;
    double const t = decalageTic;
    double const a = std::max(periodeVague, 1.0);
    QColor const rouge = Theme("couleurCorrSouligneRouge", QColor(230, 0, 0));
    QColor const orange = Theme("couleurCorrSouligneOrange", QColor(255, 140, 0));
    QColor const gris = Theme("couleurCorrSouligneGris", QColor(150, 150, 150));
    // Where the desktop asks for its own colours, an ignored detection's line
    // takes the text's colour instead of black.
    QColor const noir = ThemesSysteme::DonneDesactiveThemeComplet() ? Theme("couleurTexteSysteme", couleurTexte)
                                                                    : Theme("couleurCorrSouligneNoir", QColor(0, 0, 0));
    QColor const violet = Theme("couleurCorrSouligneViolet", QColor(140, 0, 200));
    int const preferenceCouleur = ReglageEntier(ReglagesQuorvel::kTableApparence, 4, 0);
    peintre.setRenderHint(QPainter::Antialiasing);
    for (SouligneQt *s : std::as_const(soulignes)) {
        if (SouligneHorsPeinture(s))
            continue;
        int const genre = s->DonneGenreTrait();
        int const etat = s->DonneEtatTrait();
        bool const estGris = s->ADrapeau(SouligneQt::kGris);
        bool const variante = s->ADrapeau(SouligneQt::kVariante);
        SegmentsTexte const &segments = s->DonneSegments();
        for (qsizetype i = 0; i < segments.size(); ++i) {
            SegmentTexte const &seg = segments[i];
            int x = seg.x;
            int w = seg.largeur;
            int const y = seg.y;
            int const h = seg.hauteur;
            if (!enImpression && !QRect(x, y, w, h).adjusted(-6, -6, 6, 6).intersects(cadreVue))
                continue;
            s->peint = 1;
            if (w > 2) {
                x += 1;
                w -= 1;
            }
            if (w < 4) {
                x -= (4 - w) / 2;
                w = 4;
            }
            double const base = y + h + 1;
            if (genre == 0)
                continue;
            if (genre == 1) {
                QPen plume(estGris || etat >= 2 ? gris : rouge, largeurVague);
                int const y1 = static_cast<int>(y + t + p + (3 * (h + 1)) / 4);
                int const y2 = static_cast<int>(y + (h + 1) + t + p);
                peintre.setPen(plume);
                if (i == 0)
                    peintre.drawLine(QPointF(x - 2, y1), QPointF(x - 2, y2));
                if (i == segments.size() - 1) {
                    peintre.drawLine(QPointF(x + w + 2, y1), QPointF(x + w + 2, y2));
                    peintre.drawLine(QPointF(x + w - 1, y2 - 1), QPointF(x + w + 2, y2 - 1));
                }
                QPen tirets = plume;
                tirets.setStyle(Qt::DashLine);
                tirets.setCapStyle(Qt::FlatCap);
                peintre.setPen(tirets);
                peintre.drawLine(QPointF(x - 2, y2 - 1), QPointF(x + w + 2, y2 - 1));
            } else if (etat >= 2) {
                QPen plume(estGris ? gris : noir, largeurVague);
                plume.setStyle(genre == 8 && etat == 2 ? Qt::SolidLine : Qt::DotLine);
                peintre.setPen(plume);
                peintre.drawLine(QPointF(x, base), QPointF(x + w, base));
            } else if (genre == 3) {
                QPen plume(estGris ? gris : variante ? violet : orange, largeurFine);
                plume.setCapStyle(Qt::FlatCap);
                peintre.setPen(plume);
                peintre.drawLine(QPointF(x, base), QPointF(x + w, base));
            } else if (genre == 2) {
                int const n = std::max(1, static_cast<int>(w / a));
                peintre.save();
                peintre.translate(std::ceil(x + (w - n * a) * 0.5), y + h + 1 - std::ceil(a * 0.5));
                QPixmap const &tuile = estGris ? vagueGrise : vagueOrange;
                for (int k = 0; k < n; ++k)
                    peintre.drawPixmap(QPointF(k * a, 0), tuile);
                peintre.restore();
            } else if (genre == 4 || genre == 5) {
                QColor const c = estGris                 ? gris
                                 : s->DonneNoSlot() == 2 ? orange
                                 : variante              ? violet
                                                         : rouge;
                QPen plume(c, p);
                plume.setDashPattern({2, 1});
                plume.setCapStyle(Qt::FlatCap);
                peintre.setPen(plume);
                double debutLigne = x;
                double finLigne = x + w;
                long const k = std::lround(w / (3 * p));
                long const r = std::lround(w - 3 * k * p);
                if (r > 0 && k > 0) {
                    debutLigne += r / 2.0;
                    finLigne -= r / 2.0;
                }
                peintre.drawLine(QPointF(debutLigne, base), QPointF(finLigne, base));
            } else {
                QColor c;
                if (estGris)
                    c = gris;
                else if (s->DonneElement() == nullptr && etat == 1)
                    c = preferenceCouleur == 1 ? Theme("couleurCorrSouligneBleu", QColor(0, 90, 230))
                                               : Theme("couleurCorrSouligneVert", QColor(0, 160, 60));
                else if (etat == 1)
                    c = Theme("couleurReformulationSouligneBleu", QColor(0, 120, 255));
                else
                    c = s->DonneNoSlot() == 2 ? orange : variante ? violet : rouge;
                QPen plume(c, p);
                plume.setCapStyle(Qt::FlatCap);
                peintre.setPen(plume);
                peintre.drawLine(QPointF(x, base), QPointF(x + w, base));
            }
        }
    }
    QPen plumeSeparateur(Theme("couleurSeparateur", QColor(200, 200, 200)), std::max(largeurFine, 1.0));
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(plumeSeparateur);
    for (int const y : std::as_const(marquesPasse.separateurs))
        peintre.drawLine(QPointF(cadreVue.left() + 2 * p, y), QPointF(cadreVue.right() - 2 * p, y));
    peintre.setPen(plumeAvant);
}
