#include <algorithm>
#include <string_view>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "modules/common/formes/DetecteurDeFormesStandard.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"

// Spaces around punctuation. French puts a non-breaking space before : and
// inside « », and a thin non-breaking one before ; ! ? where the settings and
// the client allow it (either non-breaking kind found is accepted; an ordinary
// space is the wrong kind); both languages put no space before , and . and one
// space after punctuation (a comma typed after its blank between two words,
// "budget ,car", moves back to the word before it); English puts none before
// ; : ! ?; several blanks between two tokens are one too many. Blanks are read from the tokens (their
// count and the kind of the last special space among them), so a correction
// rewrites the blanks before the first token of the detection or after its
// last one.
//
// Text that only looks like prose punctuation is left alone: a sign glued to
// what follows it outside plain words (times, ratios, URLs, selectors, code),
// signs inside a special form of the sentence (addresses, emoticons, numbers
// with group spaces), notation glued by commas and colons, and blanks that
// hold a line break. A run such as "?!", "!!!" or "?..." is judged as one sign.

namespace regles {

namespace {

constexpr int32_t kEspaceOrdinaire = 0;
constexpr int32_t kEspaceInsecable = 1;
constexpr int32_t kEspaceFine = 2;

enum class eClasse : uint8_t {
    Lettres,           // a word's letters
    Chiffres,          // digits
    Haute,             // ; ! ?
    DeuxPoints,        // :
    Virgule,           // ,
    Point,             // .
    Suspension,        // …
    GuillemetOuvrant,  // « ‹
    GuillemetFermant,  // » ›
    Fermant,           // ) ] } ” ’ " '
    Ouvrant,           // ( [ { “
    Autre,             // any other sign
    Opaque,            // a token the analysis ignores
};

eClasse Classe(char16_t c)
{
    switch (c) {
    case u';':
    case u'!':
    case u'?':
        return eClasse::Haute;
    case u':':
        return eClasse::DeuxPoints;
    case u',':
        return eClasse::Virgule;
    case u'.':
        return eClasse::Point;
    case u'\u2026':
        return eClasse::Suspension;
    case u'\u00AB':
    case u'\u2039':
        return eClasse::GuillemetOuvrant;
    case u'\u00BB':
    case u'\u203A':
        return eClasse::GuillemetFermant;
    case u')':
    case u']':
    case u'}':
    case u'\u201D':
    case u'\u2019':
    case u'"':
    case u'\'':
        return eClasse::Fermant;
    case u'(':
    case u'[':
    case u'{':
    case u'\u201C':
        return eClasse::Ouvrant;
    default:
        break;
    }
    if (UniCaractere::EstLettre(c))
        return eClasse::Lettres;
    if (UniCaractere::EstChiffre(c))
        return eClasse::Chiffres;
    return eClasse::Autre;
}

bool EstMot(eClasse c)
{
    return c == eClasse::Lettres || c == eClasse::Chiffres;
}

// Signs that end a run of sentence punctuation ("?!", "!!!", "?...").
bool EstDeSerie(eClasse c)
{
    return c == eClasse::Haute || c == eClasse::DeuxPoints || c == eClasse::Point || c == eClasse::Suspension;
}

// A visible token of the segment and the blanks between it and the previous
// visible token (read on the token just before it, which carries them).
struct JetonVu {
    int32_t no = 0;
    uint32_t pos = 0;
    uint32_t lg = 0;
    eClasse classe = eClasse::Autre;
    int32_t nbBlancs = 0;
    int32_t typeEspace = 0;
    // The blanks can be judged and rewritten: no line break, no invisible
    // character, a count that fitted its field.
    bool blancsSurs = false;
    // The token is the segment's own (not a daughter's, not a neighbour's).
    bool mien = false;
};

// What one side of a sign needs.
enum class eEtat : uint8_t { Bon, Manquant, EnTrop, Multiples, Type };

struct Cote {
    eEtat etat = eEtat::Bon;
    int32_t nb = 0;
    int32_t type = 0;
};


std::u16string_view NomSigne(char16_t c, RedactionEspaces const &t)
{
    switch (c) {
    case u';':
        return t.pointVirgule;
    case u'!':
        return t.exclamation;
    case u'?':
        return t.interrogation;
    case u':':
        return t.deuxPoints;
    case u',':
        return t.virgule;
    case u'.':
        return t.point;
    case u'\u00AB':
    case u'\u2039':
        return t.guillemetOuvrant;
    case u'\u00BB':
    case u'\u203A':
        return t.guillemetFermant;
    default:
        break;
    }
    return t.autreSigne;
}

// The explanation of the first faulty side (before, else after).
std::u16string Explication(Cote const &avant, Cote const &apres, char16_t signeAvant, char16_t signeApres,
                           RedactionEspaces const &t, ContexteRegles const &contexte)
{
    bool const cAvant = avant.etat != eEtat::Bon;
    Cote const &c = cAvant ? avant : apres;
    std::u16string_view const signe = NomSigne(cAvant ? signeAvant : signeApres, t);
    std::u16string_view prefixe;
    std::u16string_view suffixe = u".";
    switch (c.etat) {
    case eEtat::Manquant:
        prefixe = c.type == kEspaceFine ? t.manquantFine : c.type == kEspaceInsecable ? t.manquantInsecable : t.manquant;
        break;
    case eEtat::Type:
        prefixe = t.type;
        suffixe = t.finType;
        break;
    case eEtat::EnTrop:
        prefixe = t.enTrop;
        break;
    case eEtat::Multiples:
    case eEtat::Bon:
        prefixe = t.multiples;
        break;
    }
    // Each piece in the user's language: the two languages put them in the
    // same order.
    auto const traduit = [&contexte](std::u16string_view morceau) {
        return contexte.perso == nullptr ? std::u16string(morceau)
                                         : TraduisRedaction(*contexte.perso, contexte.langue, morceau);
    };
    std::u16string r;
    r.append(traduit(prefixe)).append(traduit(cAvant ? t.avant : t.apres)).append(traduit(signe)).append(traduit(suffixe));
    return r;
}

class Espaces {
public:
    Espaces(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), phrase(contexte.phrase), sortie(detections),
          redaction(DonneReglesLangue(contexte.langue)->espaces),
          francais(DonneReglesLangue(contexte.langue)->typographieFrancaise),
          texte(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
        ReglagesTypo const &r = contexte.reglages;
        if (r.espaceInsecDisponible) {
            bool const fine = r.espaceFineDisponible;
            typeHaute = fine && r.fineAvantPonctuation ? kEspaceFine : kEspaceInsecable;
            typeGuillemets = fine && r.fineDansGuillemets ? kEspaceFine : kEspaceInsecable;
            typeDeuxPoints = kEspaceInsecable;
        }
    }

    void Lance()
    {
        if (!Collecte())
            return;
        traites.assign(jetons.size(), false);
        for (std::size_t k = 0; k < jetons.size();) {
            eClasse const cl = jetons[k].classe;
            if (EstDeSerie(cl)) {
                std::size_t fin = k + 1;
                while (fin < jetons.size() && EstDeSerie(jetons[fin].classe) && jetons[fin].blancsSurs &&
                       jetons[fin].nbBlancs == 0)
                    ++fin;
                Serie(k, fin);
                k = fin;
                continue;
            }
            if (cl == eClasse::Virgule)
                Serie(k, k + 1);
            else if (francais && (cl == eClasse::GuillemetOuvrant || cl == eClasse::GuillemetFermant))
                Guillemet(k);
            ++k;
        }
        BlancsDoubles();
    }

private:
    // The visible tokens of the segment, with the visible token on either
    // side of it: a sign at the edge of a segment (the sentence is cut at
    // semicolons, quotation marks...) is judged against its neighbour in the
    // next one. False when there is nothing to read.
    bool Collecte()
    {
        Segment const &segment = c.segment;
        int32_t const nbJetons = phrase.NbJetons();
        int32_t const debut = std::max<int32_t>(segment.JetonDebut(), 0);
        int32_t const fin = std::min(segment.JetonFin(), nbJetons);
        if (fin <= debut)
            return false;
        int32_t premier = debut - 1;
        while (premier >= 0 && phrase.LgJetonDansTexteOrigAnalyse(premier) == 0)
            --premier;
        premier = std::max<int32_t>(premier, 0);
        int32_t dernier = fin;
        while (dernier < nbJetons && phrase.LgJetonDansTexteOrigAnalyse(dernier) == 0)
            ++dernier;
        dernier = std::min(dernier + 1, nbJetons);

        // The daughters' tokens are theirs: each segment reports on its own.
        std::vector<bool> aUneFille(static_cast<std::size_t>(fin - debut), false);
        if (Segment::Filles const *filles = segment.DonneFilles())
            for (Segment const *fille : *filles)
                for (int32_t j = std::max(fille->JetonDebut(), debut); j < std::min(fille->JetonFin(), fin); ++j)
                    aUneFille[static_cast<std::size_t>(j - debut)] = true;

        jetons.reserve(static_cast<std::size_t>(dernier - premier));
        uint32_t finPrecedent = 0;
        for (int32_t j = premier; j < dernier; ++j) {
            uint32_t const pos = phrase.PosDansTexteOrigAnalyse(j);
            uint32_t const lg = phrase.LgJetonDansTexteOrigAnalyse(j);
            if (lg == 0)
                continue; // the empty tokens kept for contractions
            // Positions past what a token record holds no longer name characters.
            if (pos < finPrecedent || pos + lg > texte.size() ||
                (phrase.PositionsSaturees() && pos + lg >= static_cast<uint32_t>(PhraseImpl::kPositionMax)))
                break;
            finPrecedent = pos + lg;
            JetonVu v;
            v.no = j;
            v.pos = pos;
            v.lg = lg;
            v.classe = Classe(texte[pos]);
            if (v.classe != eClasse::Lettres && v.classe != eClasse::Chiffres && lg != 1)
                v.classe = eClasse::Autre; // a run of ten signs or more is one token
            if (phrase.IgnoreAnalyse(j))
                v.classe = eClasse::Opaque;
            v.mien = j >= debut && j < fin && !aUneFille[static_cast<std::size_t>(j - debut)];
            if (!jetons.empty()) {
                int32_t const porteur = j - 1;
                v.nbBlancs = phrase.DonneNbBlancsOrig(porteur);
                v.typeEspace = static_cast<int32_t>(phrase.DonneTypeEspaceOrig(porteur));
                v.blancsSurs = !phrase.DonneBlancsIncluentRC(porteur) &&
                               !phrase.DonneBlancsContiennentInvisibles(porteur) && !phrase.NbBlancsSature(porteur);
            }
            mienQuelquePart = mienQuelquePart || v.mien;
            jetons.push_back(v);
        }
        return mienQuelquePart && jetons.size() >= 2;
    }

    // The special forms of the segment's text, read once and only when a sign
    // is about to be reported.
    bool DansForme(JetonVu const &j)
    {
        if (!formesLues) {
            formesLues = true;
            std::size_t const base = jetons.front().pos;
            std::size_t const etendue = jetons.back().pos + jetons.back().lg - base;
            DetecteurFormesSpecialesStandard detecteur{nbk::ChaineN(texte.substr(base, etendue))};
            for (auto const &f : detecteur.Detecte())
                formes.emplace_back(base + f.debut, base + f.debut + f.longueur);
        }
        return std::any_of(formes.begin(), formes.end(),
                           [&](auto const &f) { return j.pos < f.second && f.first < j.pos + j.lg; });
    }

    // A word of letters of at least two characters, not all capitals ("U.S.",
    // "JS" are initials and names, not sentence ends).
    bool MotOrdinaire(JetonVu const &j, bool minusculeApresInitiale) const
    {
        if (j.classe != eClasse::Lettres || j.lg < 2)
            return false;
        char16_t const second = texte[j.pos + 1];
        return !minusculeApresInitiale || UniCaractere::EstMinuscule(second);
    }

    // A word glued on its left to a sign other than a hyphen, an apostrophe or
    // an opening bracket is part of an identifier ("[:lower", "std::vector",
    // "exemple.com"), not of a sentence.
    bool AttacheTechnique(JetonVu const *j) const
    {
        if (j == nullptr || !EstMot(j->classe) || !j->blancsSurs || j->nbBlancs != 0)
            return false;
        std::size_t const k = static_cast<std::size_t>(j - jetons.data());
        if (k == 0 || k >= jetons.size())
            return false;
        JetonVu const &g = jetons[k - 1];
        if (EstMot(g.classe) || g.classe == eClasse::Fermant || g.classe == eClasse::Ouvrant ||
            g.classe == eClasse::GuillemetOuvrant)
            return false;
        return !(g.classe == eClasse::Autre && g.lg == 1 && UniCaractere::EstTiretOuTDU(texte[g.pos]));
    }

    // The signs inside « » or “ ” that quote a program's words as they stand:
    // a message holding an option or a path (« ld: cannot find -lfoo »), a
    // drive name (« A: », « C:\ »). They are the program's, not the writer's.
    bool DansCitationDeCode(std::size_t k) const
    {
        // Read on the sentence's text: a quotation may be a segment of its own,
        // whose tokens do not hold its marks.
        auto const ouvre = [](char16_t c) { return c == u'\u00AB' || c == u'\u201C'; };
        auto const ferme = [](char16_t c) { return c == u'\u00BB' || c == u'\u201D'; };
        std::size_t debut = jetons[k].pos;
        while (debut > 0 && !ouvre(texte[debut - 1]) && !ferme(texte[debut - 1]))
            --debut;
        if (debut == 0 || !ouvre(texte[debut - 1]))
            return false;
        std::size_t fin = jetons[k].pos + jetons[k].lg;
        while (fin < texte.size() && !ouvre(texte[fin]) && !ferme(texte[fin]))
            ++fin;
        if (fin >= texte.size() || !ferme(texte[fin]))
            return false;
        std::u16string_view cite = texte.substr(debut, fin - debut);
        while (!cite.empty() && UniCaractere::EstBlanc(cite.front()))
            cite.remove_prefix(1);
        while (!cite.empty() && UniCaractere::EstBlanc(cite.back()))
            cite.remove_suffix(1);
        bool const lecteur = cite.size() >= 2 && cite[0] < 0x80 && UniCaractere::EstMajuscule(cite[0]) &&
                             cite[1] == u':' && (cite.size() == 2 || cite[2] == u'\\');
        return lecteur || RessembleACode(cite);
    }

    // A sign glued to the word after it is prose only between two ordinary
    // words ("mot;suite", "fin.Début"); elsewhere it is a time, a ratio, an
    // identifier or a name.
    bool ColleEntreDeuxMots(std::size_t premier, std::size_t dernier, bool point) const
    {
        if (premier == 0 || dernier + 1 >= jetons.size())
            return false;
        JetonVu const &p = jetons[premier - 1];
        JetonVu const &n = jetons[dernier + 1];
        if (!MotOrdinaire(p, false) || AttacheTechnique(&p))
            return false;
        // Lists of names glued by commas or colons ("{bsd,sysv,crc}",
        // "mode,ownership,timestamps", "keyseq:shell-command") are notation.
        if (premier >= 2 && jetons[premier - 1].blancsSurs && jetons[premier - 1].nbBlancs == 0) {
            JetonVu const &g = jetons[premier - 2];
            if (g.lg == 1 && (texte[g.pos] == u'{' || texte[g.pos] == u'['))
                return false;
        }
        if (dernier + 2 < jetons.size() && jetons[dernier + 2].blancsSurs && jetons[dernier + 2].nbBlancs == 0) {
            eClasse const apres = jetons[dernier + 2].classe;
            if (apres == eClasse::Virgule || apres == eClasse::DeuxPoints || apres == eClasse::Autre)
                return false;
        }
        if (point)
            return UniCaractere::EstMajuscule(texte[n.pos]) && MotOrdinaire(n, true);
        // "PROPRIO:GROUPE", "KiB=K": words in capitals glued together name things.
        return MotOrdinaire(n, true);
    }

    // A comma typed after the blank instead of before it, between two words
    // of prose ("budget ,car"): both words whole, neither part of a name, an
    // address, a file name or a call ("x ,y", "ma_liste ,ta_liste",
    // "std::pair ,int", ",notes.txt", ",max(a)", ",NOATIME" stay notation).
    bool VirguleDeplacee(std::size_t k)
    {
        if (k == 0 || k + 1 >= jetons.size())
            return false;
        JetonVu const &p = jetons[k - 1];
        JetonVu const &n = jetons[k + 1];
        if (!MotOrdinaire(p, false) || AttacheTechnique(&p) || !MotOrdinaire(n, true))
            return false;
        auto const colle = [this](std::size_t j) {
            return j < jetons.size() && jetons[j].blancsSurs && jetons[j].nbBlancs == 0;
        };
        if (colle(k + 2)) {
            eClasse const apres = jetons[k + 2].classe;
            if (apres == eClasse::Ouvrant || apres == eClasse::Autre ||
                (apres == eClasse::Point && colle(k + 3) && EstMot(jetons[k + 3].classe)))
                return false;
        }
        return !DansForme(p) && !DansForme(n);
    }

    // The sentence ends on this full stop, question or exclamation mark and
    // the next sentence of the block starts right after it ("Il dort.Demain"):
    // the cut put the two apart, so only this sentence can tell that the space
    // is missing. A space typed there changes this sentence's text, so the
    // detection goes with it.
    bool FinColleeALaSuivante(std::size_t premier, std::size_t dernier) const
    {
        JetonVu const &signe = jetons[dernier];
        if (premier != dernier || premier == 0 || phrase.EstDernierePhraseDuBloc() || phrase.NbreDeRC() != 0 ||
            phrase.DonneNiveauIntronPhrase() != eNiveauIntron{} || phrase.PositionsSaturees())
            return false;
        char16_t const c = texte[signe.pos];
        if (c != u'.' && c != u'!' && c != u'?')
            return false;
        // Nothing visible after the sign in the sentence, and no blank either.
        for (int32_t j = signe.no + 1; j < phrase.NbJetons(); ++j)
            if (phrase.LgJetonDansTexteOrigAnalyse(j) != 0)
                return false;
        if (phrase.DonneNbBlancsOrig(signe.no) != 0 || phrase.DonneBlancsIncluentRC(signe.no) ||
            phrase.DonneBlancsContiennentInvisibles(signe.no) || phrase.NbBlancsSature(signe.no))
            return false;
        // After a word of the writer's, not an initial, a name in capitals or an
        // identifier ("U.S.", "exemple.com").
        JetonVu const &mot = jetons[premier - 1];
        return MotOrdinaire(mot, true) && !AttacheTechnique(&mot) && !(c == u'.' && signe.nbBlancs != 0);
    }

    // A run of sentence punctuation [premier, fin) glued together, or one comma.
    void Serie(std::size_t premier, std::size_t fin)
    {
        std::size_t const dernier = fin - 1;
        for (std::size_t k = premier; k < fin; ++k)
            if (!jetons[k].mien)
                return;
        JetonVu const &tete = jetons[premier];
        JetonVu const &queue = jetons[dernier];
        bool const seul = fin - premier == 1;
        eClasse const clTete = tete.classe;
        eClasse const clQueue = queue.classe;

        JetonVu const *prec = premier > 0 ? &jetons[premier - 1] : nullptr;
        JetonVu const *suiv = fin < jetons.size() ? &jetons[fin] : nullptr;
        if ((prec != nullptr && prec->classe == eClasse::Opaque) || (suiv != nullptr && suiv->classe == eClasse::Opaque))
            return;
        // Glued to what follows.
        bool colleApres = false;
        bool virguleDeplacee = false;
        if (suiv != nullptr && suiv->blancsSurs && suiv->nbBlancs == 0) {
            eClasse const s = suiv->classe;
            if (EstMot(s)) {
                // After an ordinary space the sign opens the next word
                // (":hover", ",5"); a non-breaking one ties it to the word before.
                bool const prefixe = tete.blancsSurs && tete.nbBlancs > 0 && tete.typeEspace == kEspaceOrdinaire;
                virguleDeplacee = prefixe && seul && clTete == eClasse::Virgule && VirguleDeplacee(premier);
                if (!seul || (prefixe && !virguleDeplacee) ||
                    !ColleEntreDeuxMots(premier, dernier, clQueue == eClasse::Point))
                    return; // "::", "?!x": code
                colleApres = true;
            } else if (s != eClasse::Fermant && s != eClasse::GuillemetFermant && s != eClasse::Virgule &&
                       !(clQueue == eClasse::Virgule && s == eClasse::Point)) {
                return; // "://", "!=", ":-", "?id=": not prose
            }
        }
        // Glued after a sign that is not a closing one ("(:", "=;"): not prose either.
        if (prec != nullptr && tete.blancsSurs && tete.nbBlancs == 0 && !EstMot(prec->classe) &&
            prec->classe != eClasse::Fermant && prec->classe != eClasse::GuillemetFermant)
            return;

        Cote avant, apres;
        if (prec != nullptr && tete.blancsSurs && prec->classe != eClasse::Ouvrant &&
            prec->classe != eClasse::GuillemetOuvrant && prec->classe != eClasse::Autre)
            avant = virguleDeplacee ? Cote{eEtat::EnTrop, 0, kEspaceOrdinaire}
                                    : CoteAvant(tete, clTete, seul, prec, suiv);
        if (suiv != nullptr && suiv->blancsSurs)
            apres = CoteApres(*suiv, clQueue, seul, colleApres);
        else if (suiv == nullptr && FinColleeALaSuivante(premier, dernier))
            apres = {eEtat::Manquant, 1, kEspaceOrdinaire};
        if (avant.etat == eEtat::Bon && apres.etat == eEtat::Bon)
            return;
        for (std::size_t k = premier; k < fin; ++k)
            if (DansForme(jetons[k]))
                return;
        if (DansCitationDeCode(premier))
            return;
        if (prec != nullptr && avant.etat != eEtat::Bon && DansForme(*prec) && prec->nbBlancs == 0 &&
            tete.nbBlancs == 0)
            return;
        // Each side on the sign it touches: a run's other signs stay free for
        // the rules that read them ("?..." keeps its dots for the ellipsis).
        if (avant.etat != eEtat::Bon && apres.etat != eEtat::Bon && premier != dernier) {
            Rapporte(premier, premier, avant, Cote{});
            Rapporte(dernier, dernier, Cote{}, apres);
        } else if (avant.etat != eEtat::Bon) {
            Rapporte(premier, apres.etat != eEtat::Bon ? dernier : premier, avant, apres);
        } else {
            Rapporte(dernier, dernier, avant, apres);
        }
        if (avant.etat != eEtat::Bon)
            traites[premier] = true;
        if (apres.etat != eEtat::Bon && fin < jetons.size())
            traites[fin] = true;
    }

    Cote CoteAvant(JetonVu const &tete, eClasse cl, bool seul, JetonVu const *prec, JetonVu const *suiv) const
    {
        Cote r;
        int32_t const nb = tete.nbBlancs;
        bool const haute = cl == eClasse::Haute || cl == eClasse::DeuxPoints;
        if (haute && francais) {
            int32_t const voulu = cl == eClasse::DeuxPoints ? typeDeuxPoints : typeHaute;
            if (nb == 0) {
                if (!AttacheTechnique(prec))
                    r = {eEtat::Manquant, 1, voulu};
            }
            else if (nb > 1)
                r = {eEtat::Multiples, 1, tete.typeEspace != kEspaceOrdinaire ? tete.typeEspace : voulu};
            else if (tete.typeEspace == kEspaceOrdinaire && voulu != kEspaceOrdinaire)
                r = {eEtat::Type, 1, voulu};
            // Either non-breaking kind is accepted: both keep the sign on its line.
            return r;
        }
        // English ; : ! ?, and , . in both languages: nothing before. A
        // leading dot of "..." or of ".5" is not a full stop.
        // A full stop or a comma glued to what follows it ("add .'") is an
        // argument, not the end of a clause.
        bool const colle = suiv != nullptr && suiv->blancsSurs && suiv->nbBlancs == 0;
        bool const sansEspace = haute || (seul && !colle && (cl == eClasse::Virgule || cl == eClasse::Point));
        if (sansEspace && nb > 0 && (EstMot(prec->classe) || prec->classe == eClasse::Fermant ||
                                     prec->classe == eClasse::GuillemetFermant))
            r = {eEtat::EnTrop, 0, kEspaceOrdinaire};
        return r;
    }

    Cote CoteApres(JetonVu const &suiv, eClasse cl, bool seul, bool colle) const
    {
        Cote r;
        if (cl == eClasse::Suspension || (cl == eClasse::Point && !seul))
            return r; // the ellipsis has its own rule
        if (colle)
            return {eEtat::Manquant, 1, kEspaceOrdinaire};
        if (suiv.nbBlancs > 1 && (EstMot(suiv.classe) || suiv.classe == eClasse::GuillemetOuvrant ||
                                  suiv.classe == eClasse::Ouvrant))
            r = {eEtat::Multiples, 1, suiv.typeEspace};
        return r;
    }

    void Guillemet(std::size_t k)
    {
        JetonVu const &g = jetons[k];
        if (!g.mien)
            return;
        bool const ouvrant = g.classe == eClasse::GuillemetOuvrant;
        JetonVu const *prec = k > 0 ? &jetons[k - 1] : nullptr;
        JetonVu const *suiv = k + 1 < jetons.size() ? &jetons[k + 1] : nullptr;
        Cote avant, apres;
        // Inside the quotation marks: a non-breaking space.
        JetonVu const *interieur = ouvrant ? suiv : prec;
        JetonVu const &blancs = ouvrant ? (suiv != nullptr ? *suiv : g) : g;
        if (interieur != nullptr && interieur->classe != eClasse::Opaque && blancs.blancsSurs &&
            interieur->classe != eClasse::GuillemetOuvrant && interieur->classe != eClasse::GuillemetFermant &&
            interieur->classe != eClasse::Autre) {
            Cote cote;
            if (blancs.nbBlancs == 0)
                cote = {eEtat::Manquant, 1, typeGuillemets};
            else if (blancs.nbBlancs > 1)
                cote = {eEtat::Multiples, 1,
                        blancs.typeEspace != kEspaceOrdinaire ? blancs.typeEspace : typeGuillemets};
            else if (blancs.typeEspace == kEspaceOrdinaire && typeGuillemets != kEspaceOrdinaire)
                cote = {eEtat::Type, 1, typeGuillemets};
            (ouvrant ? apres : avant) = cote;
        }
        // Outside: a word glued to the quotation mark takes a space.
        JetonVu const *exterieur = ouvrant ? prec : suiv;
        JetonVu const &blancsExt = ouvrant ? g : (suiv != nullptr ? *suiv : g);
        if (exterieur != nullptr && EstMot(exterieur->classe) && blancsExt.blancsSurs && blancsExt.nbBlancs == 0)
            (ouvrant ? avant : apres) = {eEtat::Manquant, 1, kEspaceOrdinaire};
        if (avant.etat == eEtat::Bon && apres.etat == eEtat::Bon)
            return;
        if (DansForme(g))
            return;
        Rapporte(k, k, avant, apres);
        if (avant.etat != eEtat::Bon)
            traites[k] = true;
        if (apres.etat != eEtat::Bon && suiv != nullptr)
            traites[k + 1] = true;
    }

    // Several blanks between two tokens, where no sign rule spoke.
    void BlancsDoubles()
    {
        for (std::size_t k = 1; k < jetons.size(); ++k) {
            JetonVu const &j = jetons[k];
            JetonVu const &p = jetons[k - 1];
            if (traites[k] || !j.blancsSurs || j.nbBlancs < 2 || j.classe == eClasse::Opaque ||
                p.classe == eClasse::Opaque)
                continue;
            // A detection stands on tokens of its own or on a whole word: after
            // a sign, on the sign; otherwise on what follows the blanks.
            Cote double_{eEtat::Multiples, 1, j.typeEspace};
            // Not on a quotation mark or an apostrophe: the conventions rule
            // may rewrite those.
            bool const surSigne = !EstMot(p.classe) && p.classe != eClasse::Fermant && p.classe != eClasse::Ouvrant;
            if (!(surSigne ? p.mien : j.mien))
                continue;
            if (DansForme(p) && DansForme(j))
                continue;
            if (surSigne) {
                Rapporte(k - 1, k - 1, Cote{}, double_);
            } else {
                Rapporte(k, k, double_, Cote{});
            }
        }
    }

    // The tokens of the word that starts at a token, or the token alone.
    std::pair<int32_t, int32_t> Etendue(JetonVu const &j) const
    {
        auto const it = std::lower_bound(c.mots.begin(), c.mots.end(), j.no,
                                         [](analyseur::MotSegment const &m, int32_t no) { return m.jetonDebut < no; });
        if (it != c.mots.end() && it->jetonDebut == j.no)
            return {it->jetonDebut, it->jetonFin};
        return {j.no, j.no + 1};
    }

    void Rapporte(std::size_t premier, std::size_t dernier, Cote const &avant, Cote const &apres)
    {
        Detection d;
        bool const espacement = (avant.etat != eEtat::Bon && avant.etat != eEtat::Type) ||
                                (apres.etat != eEtat::Bon && apres.etat != eEtat::Type);
        d.genre = espacement ? eGenreRegle::Espacement : eGenreRegle::TypeEspace;
        eEtat const principal = avant.etat != eEtat::Bon && (avant.etat != eEtat::Type || !espacement) ? avant.etat
                                                                                                         : apres.etat;
        switch (principal) {
        case eEtat::Manquant:
            d.code = kCodeEspaceManquant;
            break;
        case eEtat::EnTrop:
            d.code = kCodeEspaceEnTrop;
            break;
        case eEtat::Multiples:
            d.code = kCodeEspacesMultiples;
            break;
        case eEtat::Type:
        case eEtat::Bon:
            d.code = kCodeTypeEspace;
            break;
        }
        std::pair<int32_t, int32_t> etendue{jetons[premier].no, jetons[dernier].no + 1};
        if (premier == dernier && EstMot(jetons[premier].classe))
            etendue = Etendue(jetons[premier]);
        d.jetonDebut = etendue.first;
        d.jetonFin = etendue.second;
        d.correction = std::u16string(phrase.DonneGraphieOrigDeA(d.jetonDebut, d.jetonFin - 1, false, false).Prete());
        if (avant.etat != eEtat::Bon) {
            d.espacement.corrigeEspacesPrec = true;
            d.espacement.nbBlancsPrec = avant.nb;
            d.espacement.typeEspacePrec = avant.type;
        }
        if (apres.etat != eEtat::Bon) {
            d.espacement.corrigeEspacesSuiv = true;
            d.espacement.nbBlancsSuiv = apres.nb;
            d.espacement.typeEspaceSuiv = apres.type;
        }
        // The spacing fault is named before a mere kind of space.
        Cote const avantNomme = espacement && avant.etat == eEtat::Type ? Cote{} : avant;
        d.explication = Explication(avantNomme, apres, texte[jetons[premier].pos], texte[jetons[dernier].pos], redaction, c);
        sortie.push_back(std::move(d));
    }

    ContexteRegles const &c;
    PhraseImpl const &phrase;
    std::vector<Detection> &sortie;
    RedactionEspaces const &redaction;
    bool const francais;
    std::u16string_view const texte;
    // The kind of space each French sign wants (ordinary when the client shows
    // no special space).
    int32_t typeHaute = kEspaceOrdinaire;
    int32_t typeDeuxPoints = kEspaceOrdinaire;
    int32_t typeGuillemets = kEspaceOrdinaire;

    std::vector<JetonVu> jetons;
    // The gaps (before each visible token) a sign's detection already rewrites.
    std::vector<bool> traites;
    bool mienQuelquePart = false;
    bool formesLues = false;
    std::vector<std::pair<std::size_t, std::size_t>> formes;
};

} // namespace

void DetecteEspaces(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    if (DonneReglesLangue(contexte.langue) == nullptr)
        return;
    Espaces(contexte, detections).Lance();
}

} // namespace regles
