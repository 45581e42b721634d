// The marks of the corrected text and the view's operations on them.

#include <algorithm>
#include <climits>
#include <optional>

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"

SouligneQt::SouligneQt(ElementLDD *detection, TexteCorrigeQt *v)
    : Souligne(nullptr, -1, -1, static_cast<uint16_t>(8 | kNonPlace | kCreation)),
      MarqueSurTexteCorrige(v, 0, detection)
{
    noSlot = 0;
    element = detection;
    if (detection != nullptr)
        MetsTraitement(static_cast<unsigned int>(detection->DonneEtat()) & 0x3u);
}

SouligneQt::SouligneQt(AffichageJeton *bloc, int d, int f, TexteCorrigeQt *v, int debutMarque)
    : Souligne(bloc, d, f, static_cast<uint16_t>(kNonPlace | kCreation)),
      MarqueSurTexteCorrige(v, debutMarque, nullptr)
{
}

SouligneQt::~SouligneQt()
{
    if (inscrit && vue != nullptr)
        vue->DesinscrisSouligne(this);
}

void SouligneQt::MetsIntervalle(int d, int f)
{
    MarqueSurTexteCorrige::MetsIntervalle(d, f);
    MetsDrapeau(kNonPlace, false);
}

SeparateurQt::SeparateurQt(TexteCorrigeQt *v) : vue(v) {}

SeparateurQt::~SeparateurQt()
{
    if (vue != nullptr)
        vue->DesinscrisSeparateur(this);
}

void SeparateurQt::MetsPosition(int p)
{
    if (vue != nullptr)
        vue->AppliqueDecalagesEnAttente();
    position = std::max(p, 0);
    place = 1;
    if (vue != nullptr)
        vue->EtendBorneMarques(position);
}

int SeparateurQt::DonnePosition() const
{
    if (vue != nullptr)
        vue->AppliqueDecalagesEnAttente();
    return position;
}

void SeparateurQt::Retire()
{
    // An edit kept from before puts it in place again, as it would have then.
    if (vue != nullptr)
        vue->AppliqueDecalagesEnAttente();
    place = 0;
}

bool SeparateurQt::EstPlace() const
{
    if (vue != nullptr)
        vue->AppliqueDecalagesEnAttente();
    return place != 0;
}

Surligne::Surligne(TexteCorrigeQt *v, int d, int f, QColor c, bool p, ElementLDD *e, QColor cs, bool acs)
    : MarqueSurTexteCorrige(v, d, e), couleur(c), principal(p), couleurSelection(cs), aCouleurSelection(acs)
{
    // A highlight may be empty (cutting leaves such ones), unlike a mark placed
    // through MetsIntervalle.
    debut = std::max(d, 0);
    fin = std::max(f, debut);
    if (vue != nullptr)
        vue->EtendBorneMarques(fin);
}

Surligne::~Surligne() = default;

void TexteCorrigeQt::InscrisSouligne(SouligneQt *s)
{
    if (!EstPret() || s == nullptr || s->inscrit)
        return;
    // The marks take the edits kept so far before it joins them.
    AppliqueDecalagesEnAttente();
    soulignes.insert(s);
    s->inscrit = true;
    s->vue = this;
    EtendBorneMarques(s->fin);
    // The display work underlines each sentence it takes up, most of them
    // out of view: repainting the view for each cost a replace-all's run a
    // repaint per slice of that work.
    if (!LoinDeLaVue(s->debut, s->fin))
        DemandeRedessin();
}

void TexteCorrigeQt::DesinscrisSouligne(SouligneQt *s)
{
    if (s == nullptr)
        return;
    AppliqueDecalagesEnAttente();
    if (marquesSousPointeur.souligne == s)
        OublieMarquesSousPointeur();
    bool const loin = s->inscrit && s->vue == this && LoinDeLaVue(s->debut, s->fin);
    soulignes.remove(s);
    if (!loin)
        DemandeRedessin();
}

bool TexteCorrigeQt::LoinDeLaVue(int debut, int fin) const
{
    if (!EstPret() || enImpression || GroupeOuvert() || longueurInsertionsEnAttente != 0 || !decalagesEnAttente.EstVide() ||
        dynamic_cast<TexteCorrigeQtLayout *>(document()->documentLayout()) != nullptr)
        return false;
    if (debut < 0 || fin < debut || fin > LongueurDoc())
        return false;
    QTextDocument const *d = document();
    QTextBlock const premier = d->findBlock(debut);
    QTextBlock const dernier = d->findBlock(fin);
    // A block not laid out yet (or to be laid out again) has no place that
    // holds: it may well come into view. Asking its place would lay out the
    // text up to it.
    if (!premier.isValid() || !dernier.isValid() || premier.layout() == nullptr || dernier.layout() == nullptr ||
        premier.layout()->lineCount() == 0 || dernier.layout()->lineCount() == 0)
        return false;
    QRectF const haut = d->documentLayout()->blockBoundingRect(premier);
    QRectF const bas = d->documentLayout()->blockBoundingRect(dernier);
    if (haut.isEmpty() || bas.isEmpty())
        return false;
    qreal const hauteur = viewport()->height();
    qreal const debutVue = verticalScrollBar()->value() - hauteur;
    qreal const finVue = verticalScrollBar()->value() + 2 * hauteur;
    return bas.bottom() < debutVue || haut.top() > finVue;
}

void TexteCorrigeQt::InscrisSeparateur(SeparateurQt *s)
{
    if (!EstPret() || s == nullptr)
        return;
    AppliqueDecalagesEnAttente();
    separateurs.insert(s);
    EtendBorneMarques(s->position);
    DemandeRedessin();
}

void TexteCorrigeQt::DesinscrisSeparateur(SeparateurQt *s)
{
    AppliqueDecalagesEnAttente();
    separateurs.remove(s);
    DemandeRedessin();
}

namespace {

bool ReglageBooleen(unsigned int table, unsigned int position)
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    Reglage const *r = reglages ? reglages->DonneReglage(ReglagesQuorvel::Id(table, position)) : nullptr;
    return r != nullptr && r->ValeurBooleen();
}

QColor CouleurPreferences(bool primaire)
{
    Prefs::sCouleurPrefs const c = PrefsQt::Instance()->DonneCouleur(primaire);
    return QColor(c.rouge, c.vert, c.bleu);
}

bool ImprimeSurlignesNoirBlanc()
{
    return ReglageBooleen(ReglagesQuorvel::kTableApparence, 3);
}

} // namespace

void TexteCorrigeQt::AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur,
                                        OptionsSurlignage const &selection, ElementLDD *element)
{
    if (!EstPret() || couleur.genre == CouleurSurlignage::kAucune)
        return;
    QColor c;
    bool principal = false;
    if (enImpression && ImprimeSurlignesNoirBlanc()) {
        c = QColor(Qt::lightGray);
    } else if (couleur.genre == CouleurSurlignage::kMarqueurSecondaire) {
        c = CouleurPreferences(false);
    } else if (couleur.genre == CouleurSurlignage::kMarqueurPrincipal) {
        c = CouleurPreferences(true);
        principal = true;
    } else {
        c = QColor(couleur.rouge, couleur.vert, couleur.bleu);
        if (couleur.rouge == 0 && couleur.vert == 0 && couleur.bleu == 0 && EstDansPrismeReformulation())
            c.setAlpha(0);
    }
    QColor couleurSelectionPropre;
    if (selection.present)
        couleurSelectionPropre = QColor(selection.rouge, selection.vert, selection.bleu);
    // Reversed bounds are put in order; the text may still grow up to them.
    regles_marques::Intervalle const n = {std::min(debut, fin), std::max(debut, fin)};
    if (n.debut < 0)
        return;
    if (!EstDansPrismeReformulation()) {
        std::vector<regles_marques::Intervalle> existants;
        existants.reserve(static_cast<std::size_t>(surlignements.size()));
        for (Surligne const *h : std::as_const(surlignements))
            existants.push_back({h->DonneDebut(), h->DonneFin()});
        std::vector<regles_marques::Morceau> morceaux;
        regles_marques::CoupeSurlignements(existants, n, morceaux);
        for (std::size_t i = 0; i < existants.size(); ++i) {
            Surligne *h = surlignements[static_cast<qsizetype>(i)];
            h->debut = existants[i].debut;
            h->fin = existants[i].fin;
        }
        surlignements.append(new Surligne(this, n.debut, n.fin, c, principal, element, couleurSelectionPropre,
                                          selection.present));
        for (regles_marques::Morceau const &m : morceaux) {
            Surligne const *source = surlignements[static_cast<qsizetype>(m.source)];
            surlignements.append(new Surligne(this, m.intervalle.debut, m.intervalle.fin, source->couleur,
                                              source->principal, element, source->couleurSelection,
                                              source->aCouleurSelection));
        }
    } else {
        surlignements.append(new Surligne(this, n.debut, n.fin, c, principal, element, couleurSelectionPropre,
                                          selection.present));
    }
    DemandeRedessin();
}

void TexteCorrigeQt::RetireSurlignements(int debut, int fin, bool seulementReformulation)
{
    if (!EstPret())
        return;
    if (debut == -1) {
        if (marquesSousPointeur.surligne != nullptr)
            OublieMarquesSousPointeur();
        qDeleteAll(surlignements);
        surlignements.clear();
        DemandeRedessin();
        return;
    }
    QColor const r1 = CouleurReformulation1();
    QColor const r2 = CouleurReformulation2();
    for (qsizetype i = 0; i < surlignements.size();) {
        Surligne *h = surlignements[i];
        if (h->DonneDebut() >= debut && h->DonneFin() <= fin) {
            bool const retirer = !seulementReformulation || h->couleur == r1 || h->couleur == r2 ||
                                 h->DonneDebut() == h->DonneFin();
            if (retirer) {
                if (marquesSousPointeur.surligne == h)
                    OublieMarquesSousPointeur();
                surlignements.removeAt(i);
                delete h;
                continue;
            }
        }
        ++i;
    }
    DemandeRedessin();
}

void TexteCorrigeQt::ActualiseMarques(int debut, int fin)
{
    if (!EstPret() || soulignes.isEmpty())
        return;
    QList<SouligneQt *> aDetruire;
    for (SouligneQt *s : std::as_const(soulignes)) {
        if (s->DonneElement() == nullptr || s->DonneJeton() != nullptr)
            continue;
        if (debut == -1 || (debut >= 0 && s->DonneDebut() >= debut && s->DonneFin() <= fin))
            aDetruire.append(s);
    }
    for (SouligneQt *s : std::as_const(aDetruire)) {
        if (marquesSousPointeur.souligne == s)
            OublieMarquesSousPointeur();
        soulignes.remove(s);
        s->inscrit = false;
        delete s;
    }
    DemandeRedessin();
}

template <typename Marque, typename Separateur>
int TexteCorrigeQt::DecaleEtBorne(Marque &&marque, Separateur &&separateur) const
{
    int borne = 0;
    auto decale = [&](MarqueSurTexteCorrige *m) {
        if (std::optional<regles_marques::Intervalle> const r = marque(regles_marques::Intervalle{m->debut, m->fin})) {
            m->debut = r->debut;
            m->fin = r->fin;
        }
        borne = std::max(borne, m->fin);
    };
    for (SouligneQt *s : std::as_const(soulignes))
        decale(s);
    for (Surligne *h : std::as_const(surlignements))
        decale(h);
    for (SeparateurQt *s : std::as_const(separateurs)) {
        if (std::optional<int> const p = separateur(s->position))
            s->MetsPosition(*p);
        borne = std::max(borne, s->position);
    }
    return borne;
}

void TexteCorrigeQt::DecaleMarques(int position, int delta)
{
    if (!EstPret() || delta == 0)
        return;
    // Called once the edit is made (queued insertions counted in): the marks
    // refer to the text as it was before it.
    int64_t const avant = static_cast<int64_t>(DonneLongueurTexte()) - delta;
    regles_marques::Edition const e =
        regles_marques::BorneEdition(static_cast<int>(std::clamp<int64_t>(avant, 0, INT_MAX)), position, delta);
    // Every mark ends, and every separator stands, before the edit: none
    // moves or grows.
    if (borneMarques < e.position) {
        DemandeRedessin();
        return;
    }
    // Within a turn of grouped edits the marks take the edits at its end, in
    // one walk: a replace-all's turn makes hundreds, and each walk passes
    // every underline of the text. Whatever reads a mark meanwhile has it
    // follow them first.
    if (!decalagesEnAttente.Ajoute(e)) {
        AppliqueDecalages();
        decalagesEnAttente.Ajoute(e);
    }
    // The bound stays above every mark: an insertion moves none further
    // than its length.
    int64_t const borne = static_cast<int64_t>(borneMarques) + std::max(e.delta, 0);
    borneMarques = static_cast<int>(std::min<int64_t>(borne, INT_MAX));
    if (editionsGroupees == 0)
        AppliqueDecalages();
    DemandeRedessin();
}

void TexteCorrigeQt::AppliqueDecalages() const
{
    // Taken out first: the walk sets the separators' positions, which would
    // otherwise walk again.
    regles_marques::SuiteEditions const suite = std::move(decalagesEnAttente);
    decalagesEnAttente.Vide();
    // A mark ending before an edit, and a separator at or before it, keep
    // their place.
    borneMarques = DecaleEtBorne(
        [&suite](regles_marques::Intervalle m) -> std::optional<regles_marques::Intervalle> {
            return suite.DecaleMarque(m);
        },
        [&suite](int position) -> std::optional<int> { return suite.DecaleSeparateur(position); });
}

void TexteCorrigeQt::DecaleMarquesRemplacement(int debut, int fin, int longueur)
{
    if (!EstPret() || (fin == debut && longueur == 0))
        return;
    AppliqueDecalagesEnAttente();
    // Every mark ends, and every separator stands, before the replaced range:
    // none moves.
    if (borneMarques < debut) {
        DemandeRedessin();
        return;
    }
    // A mark ending before the replaced range, and a separator at or before
    // its start, keep their place.
    regles_marques::Intervalle const r = {debut, fin};
    borneMarques = DecaleEtBorne(
        [&](regles_marques::Intervalle m) -> std::optional<regles_marques::Intervalle> {
            if (m.fin < debut && m.debut <= m.fin)
                return std::nullopt;
            return regles_marques::DecaleRemplacement(m, r, longueur);
        },
        [&](int position) -> std::optional<int> {
            if (position <= debut)
                return std::nullopt;
            return regles_marques::DecaleRemplacement({position, position}, r, longueur).debut;
        });
    DemandeRedessin();
}

LesMarquesSousPointeur TexteCorrigeQt::DonneMarquesSousPointeur(QPoint const &point) const
{
    LesMarquesSousPointeur m;
    if (!EstPret())
        return m;
    AppliqueDecalagesEnAttente();
    for (Surligne *h : surlignements) {
        if (h->DonneElementMarque() == nullptr || !h->peint)
            continue;
        for (SegmentTexte const &seg : h->DonneSegments())
            if (seg.ligne.contains(point))
                m.surligne = h;
    }
    bool const bulle = zone->InfobulleVisible();
    int const largeurBulle = bulle ? zone->RectangleGlobalInfobulle().width() : 0;
    int const ecart = zone->EcartVerticalInfobulle();
    for (SouligneQt *s : soulignes) {
        if (!s->peint || s->ADrapeau(SouligneQt::kNonPlace))
            continue;
        bool dessous = false;
        for (SegmentTexte const &seg : s->DonneSegments()) {
            if (QRect(seg.x, seg.y, seg.largeur, seg.hauteur).contains(point) ||
                (bulle && QRect(seg.x, seg.y + seg.hauteur, std::min(largeurBulle, seg.largeur), ecart + 1)
                              .contains(point))) {
                dessous = true;
                break;
            }
        }
        // A bracket never takes the place of another underline.
        if (dessous && !(m.souligne != nullptr && s->DonneGenreTrait() == 1))
            m.souligne = s;
    }
    if (m.souligne != nullptr || m.surligne != nullptr)
        m.position = PositionSousPoint(point);
    return m;
}
