// The headword's forms highlighted or hidden in a text, word bounds, usage marks,
// summaries cut with their markup balanced, and the related-content pages a link
// asks for (mark description, missing translation, phonetics not found).

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// Case-insensitive equality that also takes the typographic apostrophes and
// spaces for the plain ones; accents count.
char16_t ReplieSurlignage(char16_t c)
{
    // Each unit is replaced by one unit, so lengths and offsets stay those of the text.
    if (c == u'\u2019' || c == u'\u02BC' || c == u'\u2018')
        return u'\'';
    if (c == u'\u00A0' || c == u'\u202F' || c == u'\u2009')
        return u' ';
    return c;
}

bool EgalSurlignage(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = ReplieSurlignage(a[i]);
        char16_t y = ReplieSurlignage(b[i]);
        // Lower-casing goes unit by unit: comparing the units' lower cases
        // is comparing the lower-cased texts.
        if (x != y && UniCaractere::Minuscule(x) != UniCaractere::Minuscule(y))
            return false;
    }
    return true;
}

// The next ">" at or after a position, found once for every position before
// it, so that a text full of "<" stays linear.
class ProchainChevronSurlignage {
public:
    // Only a reference is kept: the text must outlive the object and stay unchanged while it is
    // used.
    explicit ProchainChevronSurlignage(std::u16string const &texte) : t(texte) {}
    std::size_t Depuis(std::size_t i)
    {
        // Positions must be asked in rising order. A ">" found at 3 from position 0 also answers
        // for 1, 2 and 3 without a new search; once none is found, none can follow later, and npos
        // is final.
        if (connu == std::u16string::npos && dejaCherche)
            return std::u16string::npos;
        if (!dejaCherche || connu < i) {
            connu = t.find(u'>', i);
            dejaCherche = true;
        }
        return connu;
    }

private:
    std::u16string const &t;
    std::size_t connu = 0;
    bool dejaCherche = false;
};

bool EstFinDeMotSurlignage(std::u16string const &t, std::size_t fin)
{
    return fin >= t.size() || UniCaractere::EstSeparateurDeMots(t[fin]);
}

UniChaine AttributMarque(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, false, true, true);
}

} // namespace

void XMLGenerateurOuvrageImpl::MetsChaineASurligner(UniChaine const &texte)
{
    // Highlighting and hiding share chainesSurlignees, so each setter replaces what another had
    // set. An empty text just empties the list.
    chainesSurlignees.clear();
    if (!texte.EstVide())
        chainesSurlignees.emplace_back(kSurlignementMarque, texte);
}

void XMLGenerateurOuvrageImpl::MetsChaineACacher(UniChaine const &texte)
{
    chainesSurlignees.clear();
    if (!texte.EstVide())
        chainesSurlignees.emplace_back(kSurlignementMasque, texte);
}

void XMLGenerateurOuvrageImpl::MetsChainesASurligner(std::set<UniChaine> const &textes)
{
    OrdonneChainesASurligner(textes, chainesSurlignees, kSurlignementMarque);
}

void XMLGenerateurOuvrageImpl::MetsChainesACacher(std::set<UniChaine> const &textes)
{
    OrdonneChainesASurligner(textes, chainesSurlignees, kSurlignementMasque);
}

void XMLGenerateurOuvrageImpl::OrdonneChainesASurligner(std::set<UniChaine> const &textes,
                                                        ListeTextesASurligner &liste, eTypeSurlignement type)
{
    liste.clear();
    std::vector<UniChaine> ordre;
    for (UniChaine const &t : textes)
        if (!t.EstVide())
            ordre.push_back(t);
    // Longest first, because the search takes the first entry that matches at a position: "pomme
    // de terre" must be tried before "pomme", or only its first word would be marked. Equal
    // lengths go by text, for a fixed order.
    std::stable_sort(ordre.begin(), ordre.end(), [](UniChaine const &a, UniChaine const &b) {
        if (a.Texte().size() != b.Texte().size())
            return a.Texte().size() > b.Texte().size();
        return a.Texte() < b.Texte();
    });
    for (UniChaine const &t : ordre)
        liste.emplace_back(type, t);
}

// Finds the places of the list's texts in one pass, as offsets and lengths in the text given,
// markup included. motsEntiers governs only the start of a match; its end must be a word end in
// both cases. So "chat" is not found in "chaton", and is found in "achat" only when motsEntiers is
// false.
void XMLGenerateurOuvrageImpl::TrouveIntervallesSurlignement(UniChaine const &texte,
                                                             ListeTextesASurligner const &liste,
                                                             std::set<PositionSurlignement> &positions,
                                                             bool motsEntiers)
{
    std::u16string const &t = texte.Texte();
    bool dansBalise = false;
    std::size_t i = 0;
    while (i < t.size()) {
        char16_t const c = t[i];
        if (c == u'>') {
            dansBalise = false;
            ++i;
            continue;
        }
        if (c == u'<') {
            dansBalise = true;
            ++i;
            continue;
        }
        bool const debutPermis = !motsEntiers || i == 0 || UniCaractere::EstSeparateurDeMots(t[i - 1]);
        std::size_t avance = 1;
        if (!dansBalise && debutPermis) {
            for (auto const &[type, motif] : liste) {
                std::size_t const n = motif.Texte().size();
                // An empty entry would match with a length of 0, and i would stop moving.
                if (n == 0 || i + n > t.size())
                    continue;
                if (!EgalSurlignage(std::u16string_view(t).substr(i, n), motif.Texte()) ||
                    !EstFinDeMotSurlignage(t, i + n))
                    continue;
                positions.insert({static_cast<int32_t>(i), static_cast<int32_t>(n), type});
                // Moving past the whole match keeps the ranges from overlapping; the break leaves
                // the later entries untried here.
                avance = n;
                break;
            }
        }
        i += avance;
    }
}

// A cheap test to run before the search: false means that nothing of the list can be found in this
// text, true only that some entry's first character occurs where the entry would fit. With "chat"
// and the text "chien", it answers true.
bool XMLGenerateurOuvrageImpl::PeutContenirTexteASurligner(std::u16string_view texte,
                                                           ListeTextesASurligner const &liste)
{
    for (auto const &[type, motif] : liste) {
        std::u16string const &m = motif.Texte();
        if (m.empty() || m.size() > texte.size())
            continue;
        char16_t const premier = UniCaractere::Minuscule(ReplieSurlignage(m.front()));
        for (std::size_t i = 0; i + m.size() <= texte.size(); ++i)
            if (UniCaractere::Minuscule(ReplieSurlignage(texte[i])) == premier)
                return true;
    }
    return false;
}

void XMLGenerateurOuvrageImpl::SurligneVedetteAvecListeChaine(UniChaine const &texte,
                                                              ListeTextesASurligner const &liste, UniChaine &sortie,
                                                              int32_t *compteur, int32_t *nbMots, int32_t *nbEtoiles,
                                                              bool compterMots, bool echapperChevrons,
                                                              bool motsEntiers, bool surligner, bool toutSurligner)
{
    // Escaping comes first and the positions are sought in the escaped text, so that the offsets
    // fit the string being cut.
    UniChaine const s = EchappeChaineBrute(texte, false, echapperChevrons, false);
    // toutSurligner counts only when the list is empty; with a list, only the matches are marked.
    if (!surligner || texte.EstVide() || (liste.empty() && !toutSurligner)) {
        sortie += s;
    } else {
        std::set<PositionSurlignement> positions;
        if (!liste.empty())
            TrouveIntervallesSurlignement(s, liste, positions, motsEntiers);
        else
            // The whole escaped text: a length taken before escaping would cut a
            // reference in two.
            positions.insert({0, static_cast<int32_t>(s.Texte().size()), kSurlignementMarque});
        std::u16string const &t = s.Texte();
        std::u16string ecrit;
        std::size_t courant = 0;
        for (PositionSurlignement const &p : positions) {
            // The range is clamped to the text and to what is already written, so overlapping
            // ranges do not repeat characters: after 0 to 5, a range of 3 to 7 gives only 5 to 7.
            std::size_t debut = static_cast<std::size_t>(std::max(p.debut, 0));
            std::size_t const fin = std::min(t.size(), debut + static_cast<std::size_t>(std::max(p.longueur, 0)));
            debut = std::max(debut, courant);
            if (debut >= fin)
                continue;
            ecrit.append(t, courant, debut - courant);
            // Hidden text keeps its length, one star per unit, while nbEtoiles grows by one per
            // hidden passage: "chat" becomes four stars and adds 1.
            if (p.type == kSurlignementMasque) {
                ecrit.append(fin - debut, u'*');
                if (nbEtoiles)
                    ++*nbEtoiles;
            } else {
                // The anchor goes before the first highlight only. The count runs on across calls,
                // so the caller has to start it at 0; with no counter, no anchor is written.
                if (compteur && *compteur == 0)
                    ecrit += kAncrePremierSurlignement.Texte();
                ecrit += u"<surlignay>";
                ecrit.append(t, debut, fin - debut);
                ecrit += u"</surlignay>";
                if (compteur)
                    ++*compteur;
            }
            courant = fin;
        }
        ecrit.append(t, courant, std::u16string::npos);
        sortie += UniChaine(std::u16string_view(ecrit));
    }
    if (compterMots && nbMots)
        *nbMots = static_cast<int32_t>(TrouveBorneMots(texte).size());
}

void XMLGenerateurOuvrageImpl::SurligneVedette(UniChaine const &texte, UniChaine &sortie, bool compterMots,
                                               bool echapperChevrons, bool surligner, bool toutSurligner,
                                               int32_t *nbMots, int32_t *nbEtoiles) const
{
    // This const method advances the object's counter, since the anchor depends on highlights from
    // earlier calls. Word counting is forced when delimiteMotParBalise is set.
    auto &moi = const_cast<XMLGenerateurOuvrageImpl &>(*this);
    SurligneVedetteAvecListeChaine(texte, chainesSurlignees, sortie, &moi.compteurSurlignement, nbMots, nbEtoiles,
                                   compterMots || delimiteMotParBalise, echapperChevrons, true, surligner,
                                   toutSurligner);
}

// Bounds are a start and an end past the last character, in offsets of the whole text, markup
// included: "un mot" gives (0, 2) and (3, 6). They come out in rising order without overlap, which
// CoupeChainePourResume and DonneChaineBalisee count on.
XMLGenerateurOuvrageImpl::BornesMots XMLGenerateurOuvrageImpl::TrouveBorneMots(UniChaine const &texte)
{
    BornesMots bornes;
    std::u16string const &t = texte.Texte();
    ProchainChevronSurlignage chevron(t);
    std::size_t i = 0;
    while (i < t.size()) {
        // Markup, references and separators between the words.
        while (i < t.size()) {
            char16_t const c = t[i];
            if (c == u'<') {
                // A "<" that no ">" closes is only a character.
                std::size_t const fin = chevron.Depuis(i);
                i = fin == std::u16string::npos ? i + 1 : fin + 1;
            } else if (c == u'&') {
                // A reference closes within ten characters, as the escaping reads it.
                std::size_t const fin = t.substr(i, 11).find(u';');
                i = fin == std::u16string::npos ? i + 1 : i + fin + 1;
            } else if (c == u'>' || UniCaractere::EstSeparateurDeMots(c)) {
                ++i;
            } else {
                break;
            }
        }
        // The loop above stops at the end or on a character that belongs to a word, so this one
        // takes at least one character unless the text is over; the outer loop cannot stall.
        std::size_t const debut = i;
        while (i < t.size() && t[i] != u'<' && t[i] != u'>' && t[i] != u'&' &&
               !UniCaractere::EstSeparateurDeMots(t[i]))
            ++i;
        if (i > debut)
            bornes.emplace_back(static_cast<uint32_t>(debut), static_cast<uint32_t>(i));
    }
    return bornes;
}

void XMLGenerateurOuvrageImpl::DonneChaineBalisee(UniChaine const &texte, UniChaine &sortie)
{
    DonneChaineBalisee(texte, TrouveBorneMots(texte), sortie);
}

void XMLGenerateurOuvrageImpl::DonneChaineBalisee(UniChaine const &texte, BornesMots const &bornes, UniChaine &sortie)
{
    std::u16string const &t = texte.Texte();
    std::u16string ecrit;
    std::size_t courant = 0;
    for (auto const &[debut, fin] : bornes) {
        // Bounds that go backwards, overlap, are empty or pass the end are dropped, so a caller's
        // own list must be in rising order to be tagged whole.
        if (debut < courant || fin > t.size() || debut >= fin)
            continue;
        ecrit.append(t, courant, debut - courant);
        ecrit += u"<mot>";
        ecrit.append(t, debut, fin - debut);
        ecrit += u"</mot>\n";
        courant = fin;
    }
    ecrit.append(t, courant, std::u16string::npos);
    sortie += UniChaine(std::u16string_view(ecrit));
}

// ---- Usage marks ----

UniChaine XMLGenerateurOuvrageImpl::DonneXMLDebutMarque(Marque const &marque, eLangue langue)
{
    // A copy is escaped, so the caller's mark keeps its raw texts, which the labels and
    // descriptions still use. The language comes from the argument, not from the mark.
    Marque m = marque;
    m.langue = NomLangue::CodeISO(langue);
    m.explication = AttributMarque(marque.explication);
    m.article = AttributMarque(marque.article);
    m.idMot = AttributMarque(marque.idMot);
    m.idMotFlexion = AttributMarque(marque.idMotFlexion);
    return DonneXMLDebutMarque(m);
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLFinMarque(Marque const &)
{
    return UniChaine(u"</marque>");
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLMarque(Marque const &marque, eLangue langue, uint32_t format)
{
    return DonneXMLDebutMarque(marque, langue) + ((format & 1) ? marque.Courte() : marque.Longue()) +
           UniChaine(u"</marque>");
}

void XMLGenerateurOuvrageImpl::GenereXMLMarque(Marque const &marque, eLangue langue)
{
    xml += DonneXMLDebutMarque(marque, langue == eLangue::Invalide ? motHomographe.DonneLangue() : langue);
    GenereXMLChaineMarque(marque);
    xml += UniChaine(u"</marque>");
}

void XMLGenerateurOuvrageImpl::GenereXMLChaineMarque(Marque const &marque)
{
    // Both labels go through the object's own highlight list and counter, so a headword found in
    // each counts twice and the anchor may fall inside a mark. No word count comes back, as nbMots
    // is null.
    auto ecris = [this](UniChaine const &texte) {
        UniChaine sortie;
        SurligneVedetteAvecListeChaine(texte, chainesSurlignees, sortie, &compteurSurlignement, nullptr, nullptr,
                                       delimiteMotParBalise, false, true, true, false);
        xml += sortie;
    };
    xml += UniChaine(u"<marque_chaine><chaine_longue>");
    ecris(marque.Longue());
    xml += UniChaine(u"</chaine_longue><chaine_courte>");
    ecris(marque.Courte());
    xml += UniChaine(u"</chaine_courte></marque_chaine>");
}

void XMLGenerateurOuvrageImpl::GenereXMLLstMarque(std::list<Marque> const &marques, eLangue langue, uint32_t nbMax)
{
    // all_of is true for an empty list as well, so the list's tags are written only when at least
    // one mark will stand between them.
    if (nbMax == 0 || std::all_of(marques.begin(), marques.end(), [](Marque const &m) { return m.cachee; }))
        return;
    xml += kDebutListeMarque;
    uint32_t ecrites = 0;
    for (Marque const &marque : marques) {
        if (marque.cachee)
            continue;
        GenereXMLMarque(marque, langue);
        ++ecrites;
        if (ecrites >= nbMax)
            break;
        if (ecrites < marques.size())
            xml += UniChaine(u" ");
    }
    xml += kFinListeMarque;
}

// compteur, when given, grows by the length of the tags alone, so that the length of the summary
// less this growth is that of the visible text. An ordinary mark adds 7; one of type 2 or 3 adds 4
// + 5 + 7 = 16. It is not reset here.
UniChaine XMLGenerateurOuvrageImpl::DonneResumePourListeMarque(std::list<Marque> const &marques, uint32_t *compteur)
{
    UniChaine resume;
    bool premiere = true;
    bool precedenteTextuelle = false;
    auto ajouteCompte = [compteur](uint32_t n) {
        if (compteur)
            *compteur += n;
    };
    for (Marque const &m : marques) {
        if (m.cachee)
            continue;
        resume += UniChaine(u"<m>");
        if (m.type == 2) {
            resume += UniChaine(u"<us>");
            ajouteCompte(4);
        } else if (m.type == 3) {
            resume += UniChaine(u"<tf>");
            ajouteCompte(4);
        }
        // A mark of type 4 reads as running text: it keeps its case and has only spaces around it,
        // while other marks are parted by a comma. "A", then "ou" of type 4, then "B" reads "A ou
        // B"; without the middle one, "A, B".
        bool const textuelle = m.type == 4;
        if (textuelle) {
            if (!premiere)
                resume += UniChaine(u" ");
            resume += m.Courte();
        } else {
            if (!premiere) {
                if (!precedenteTextuelle)
                    resume += UniChaine(u",");
                resume += UniChaine(u" ");
            }
            resume += m.Courte().Majusculise();
        }
        if (m.type == 2) {
            resume += UniChaine(u"</us>");
            ajouteCompte(5);
        } else if (m.type == 3) {
            resume += UniChaine(u"</tf>");
            ajouteCompte(5);
        }
        resume += UniChaine(u"</m>");
        ajouteCompte(7);
        premiere = false;
        precedenteTextuelle = textuelle;
    }
    return resume;
}

// ---- Summaries ----

void XMLGenerateurOuvrageImpl::CoupeChainePourResume(UniChaine &texte, uint32_t &limite)
{
    std::u16string const &t = texte.Texte();
    // limite is an offset in the text with its markup. A text that fits is left as it is, with no
    // ellipsis and the same limit.
    if (limite >= t.size())
        return;
    std::size_t coupe = t.size();
    // A limit inside a word moves the cut to the word's end; a limit between two words moves it to
    // the start of the next. The result can thus be longer than asked: "un deux trois" at 4 is cut
    // at 7, giving "un deux" and the ellipsis. If no word reaches the limit, the whole text is
    // kept.
    for (auto const &[debut, fin] : TrouveBorneMots(texte)) {
        if (debut >= limite) {
            coupe = debut;
            break;
        }
        if (fin >= limite) {
            coupe = fin;
            break;
        }
    }
    std::u16string s = t.substr(0, coupe);
    // The tags left open in the kept part, innermost last.
    std::vector<std::u16string> ouvertes;
    ProchainChevronSurlignage chevron(s);
    for (std::size_t i = s.find(u'<'); i != std::u16string::npos; i = s.find(u'<', i + 1)) {
        std::size_t const fin = chevron.Depuis(i);
        if (fin == std::u16string::npos)
            continue;
        std::u16string contenu = s.substr(i + 1, fin - i - 1);
        std::size_t const blanc = contenu.find(u' ');
        std::u16string nom = contenu.substr(0, blanc);
        if (!nom.empty() && nom.back() == u'/')
            continue; // an empty element closes itself
        // A closing tag counts only if it matches the innermost open one; otherwise it is ignored
        // and the stack stays as it was.
        if (!nom.empty() && nom[0] == u'/') {
            if (!ouvertes.empty() && ouvertes.back() == nom.substr(1))
                ouvertes.pop_back();
        } else if (!nom.empty() && nom[0] != u'!' && nom[0] != u'?') {
            ouvertes.push_back(nom);
        }
        // Resuming at the closing chevron keeps a "<" inside an attribute from being read as a new
        // tag.
        i = fin;
    }
    // Stripped before the closing tags are added, which would otherwise hide the end of the text.
    // "un, deux" at 3 is cut at 4, and the comma and space go, so the ellipsis touches "un".
    while (!s.empty() && (UniCaractere::EstPonctuation(s.back()) || UniCaractere::EstApostrophe(s.back()) ||
                          UniCaractere::EstBlanc(s.back())))
        s.pop_back();
    for (auto it = ouvertes.rbegin(); it != ouvertes.rend(); ++it)
        s += u"</" + *it + u">";
    s += u"\u2026";
    texte = UniChaine(std::u16string_view(s));
    // The caller gets back the real length, closing tags included and the ellipsis left out.
    limite = static_cast<uint32_t>(s.size() - 1);
}

void XMLGenerateurOuvrageImpl::NettoieChaineZoneNotePourResume(UniChaine &texte)
{
    std::u16string const &t = texte.Texte();
    std::u16string sortie;
    bool majuscules = false;
    ProchainChevronSurlignage chevron(t);
    std::size_t i = 0;
    // majuscules is read at the moment of writing, so the text before a tag must be written before
    // that tag changes it.
    auto ecrisTexte = [&](std::u16string_view morceau) {
        if (majuscules)
            sortie += UniChaine(morceau).Majusculise().Texte();
        else
            sortie += morceau;
    };
    while (i < t.size()) {
        std::size_t const debut = t.find(u'<', i);
        if (debut == std::u16string::npos) {
            ecrisTexte(std::u16string_view(t).substr(i));
            break;
        }
        ecrisTexte(std::u16string_view(t).substr(i, debut - i));
        std::size_t const fin = chevron.Depuis(debut);
        // A tag needs a slash or an unaccented letter right after the "<". In "a < b" the sign is
        // followed by a space and is written as a reference; a "<" ending the text is handled the
        // same way.
        char16_t const suivant = debut + 1 < t.size() ? t[debut + 1] : u' ';
        bool const estBalise = suivant == u'/' || (suivant >= u'a' && suivant <= u'z') || (suivant >= u'A' && suivant <= u'Z');
        if (fin == std::u16string::npos || !estBalise) {
            // Not markup: a lone "<" is text, escaped.
            sortie += u"&lt;";
            i = debut + 1;
            continue;
        }
        std::u16string_view const balise = std::u16string_view(t).substr(debut + 1, fin - debut - 1);
        std::u16string_view nom = balise.substr(0, balise.find_first_of(u" \t\n/"));
        if (balise.size() > 0 && balise[0] == u'/') {
            std::u16string_view const ferme = balise.substr(1);
            if (ferme.substr(0, ferme.find_first_of(u" \t\n")) == u"marque") {
                sortie += u"</m>";
                majuscules = false;
            }
        } else if (nom == u"marque" && (balise.empty() || balise.back() != u'/')) {
            // A self-closing mark is left out: it has no closing tag to turn the upper case off
            // again. Tags of other names vanish and their text stays.
            sortie += u"<m>";
            majuscules = true;
        }
        i = fin + 1;
    }
    texte = UniChaine(std::u16string_view(sortie));
}

// ---- Related content ----

UniChaine XMLGenerateurOuvrageImpl::GenereXMLContenuConnexe(InterfaceRovavo *interface,
                                                            ParametresLien const &parametres, bool)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type)
        return UniChaine();
    switch (DonneTypeContenuPourChaine(*type)) {
    case tcDescriptionMarque: {
        std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, std::string("langueMarque"));
        std::optional<UniChaine> const numero = TrouveValeurParametreDeLien(parametres, std::string("noMarque"));
        if (!langue || !numero)
            return UniChaine();
        // A mark number is a 16-bit number written in decimal digits; anything
        // else names no mark.
        std::u16string const &chiffres = numero->Texte();
        // Five digits at most keep the conversion within an int: the largest, 99999, fits.
        if (chiffres.empty() || chiffres.size() > 5 ||
            !std::all_of(chiffres.begin(), chiffres.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            return UniChaine();
        int const no = numero->DonneEntier();
        // Without this test the later cast to 16 bits would wrap, and 65536 would name mark 0.
        if (no > 0xFFFF)
            return UniChaine();
        return DonneXMLDescriptionMarque(NomLangue::LanguePourCodeISO(*langue), static_cast<uint32_t>(no), interface);
    }
    case tcExplicationSansTraduction:
        return DonneXMLExplicationSansTraduction();
    case tcPhonetiqueNonTrouvee:
        return DonneXMLPhonetiqueNonTrouvee();
    default:
        return UniChaine();
    }
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLDescriptionMarque(eLangue langue, uint32_t noMarque,
                                                              InterfaceRovavo *interface)
{
    // xml serves as the working buffer and is emptied first, so whatever it held is lost; the
    // finished container stays in it and is also returned.
    xml = UniChaine();
    GenereXMLDebutContenant(tcDescriptionMarque);
    // The language module describes its marks: the explanation, the guide
    // article that tells more, and the long label as its title.
    Marque marque;
    // cachee serves as a flag here: if it is still true after the call, the mark is taken as
    // unknown. The page is then written all the same, with no explanation, an empty title and
    // article 0.
    marque.cachee = true;
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    // The object's context comes before the interface's; with neither, the module is not asked and
    // the mark stays unknown.
    ContextePerso const *contexteMarque = contexte ? contexte : interface ? &interface->DonneContextePerso() : nullptr;
    if (module && contexteMarque)
        module->RemplisMarque(*contexteMarque, marque, static_cast<uint16_t>(noMarque));
    bool const connue = !marque.cachee;
    UniChaine const langueGuide = NomLangue::CodeISO(connue ? langue : eLangue::Invalide);
    UniChaine const titre = AttributMarque(connue ? marque.Longue().DonneChaineMajusculiseePremiereLettre() : UniChaine());
    int const noArticle = connue ? marque.article.DonneEntier() : 0;
    UniChaine element;
    xml += UniChaine(u"<description_marque><description>");
    if (connue)
        xml += EchappeChaineBrute(marque.explication, false, false, false);
    xml += UniChaine(u" </description>");
    xml += element.Format(u"<chevron idArticle=\"%d\" langueGuide=\"%s\" titre=\"%s\"/>", noArticle, &langueGuide,
                          &titre);
    xml += UniChaine(u"</description_marque>");
    GenereHTMLZoneNoteBasDePage();
    xml += UniChaine(u"</contenant>\n");
    return xml;
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLExplicationSansTraduction()
{
    xml = UniChaine();
    GenereXMLDebutContenant(tcExplicationSansTraduction);
    xml += UniChaine(u"<explication_sans_trad>");
    // Without a context the language is French, and the title and explanation elements are written
    // empty, as Localiser needs the context.
    eLangue const interface = contexte ? contexte->DonneLocale().Langue() : eLangue::Francais;
    UniChaine const code = DonneAttributXMLLangue(interface);
    UniChaine element;
    xml += element.Format(u"<titre_explication idArticle=\"%d\" langue=\"%s\">",
                          interface == eLangue::Anglais ? 1647 : 865, &code);
    if (contexte)
        xml += EchappeChaineBrute(
            static_cast<UniChaine>(Localiser(*contexte, interface,
                      ChaineLocalisable("Sans traduction",
                                        "Titre du message explicatif pour les xénismes. Infobulle sur la note 'sans "
                                        "traduction'.",
                                        "LingL"))),
            false, true, false);
    xml += UniChaine(u"</titre_explication><explication>");
    if (contexte)
        xml += EchappeChaineBrute(
            static_cast<UniChaine>(Localiser(*contexte, interface,
                      ChaineLocalisable("En l’absence d’une traduction reconnue, utilisez l’italique pour signaler le "
                                        "caractère étranger du mot ou de l’expression.",
                                        "Message explicatif pour les xénismes. Infobulle sur la note 'sans "
                                        "traduction'.",
                                        "LingL"))),
            false, true, false);
    xml += UniChaine(u"</explication></explication_sans_trad></contenant>\n");
    return xml;
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLPhonetiqueNonTrouvee()
{
    // The message is fixed English text, whatever the interface language, so neither context nor
    // language module is needed.
    xml = UniChaine();
    GenereXMLDebutContenant(tcPhonetiqueNonTrouvee);
    xml += UniChaine(u"<phonetique_non_trouvee><titre_phonetique_non_trouvee>Phonetics</titre_phonetique_non_trouvee>"
                     u"<message_phonetique_non_trouvee>This word is found mostly in written records; no reliable "
                     u"source for its pronunciation has yet been found.</message_phonetique_non_trouvee>"
                     u"</phonetique_non_trouvee></contenant>\n");
    return xml;
}
