#include "libtextfilters/converters/ConvertisseurHTML.h"

#include <deque>
#include <limits>
#include <memory>
#include <string_view>

#include "libcorekit/strings/LitteralChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libtextfilters/converters/TablesHTML_p.h"

constinit nbk::ChaineN const ConvertisseurHTML::kRemplacantHTML(u"[HTML]", TagStatique());

namespace {

using CallbackRemplacementHTML = ConvertisseurHTML::CallbackRemplacement;
using CallbackStyleHTML = ConvertisseurHTML::CallbackStyle;

constinit nbk::ChaineN const kEspaceHTML(u" ", TagStatique());
constinit nbk::ChaineN const kSautHTML(u"\n", TagStatique());
constinit nbk::ChaineN const kSeparateurHTML(u"\u000E", TagStatique());
constinit nbk::ChaineN const kTabulationHTML(u"\t", TagStatique());
constinit nbk::ChaineN const kDebutCommentaireHTML(u"!--", TagStatique());
constinit nbk::ChaineN const kFinCommentaireHTML(u"-->", TagStatique());
// The longest name of a named character reference (without "&" and ";").
constexpr uint64_t kLongueurMaxNomEntite = 31;
constinit nbk::ChaineN const kColgroupHTML(u"colgroup", TagStatique());
constinit nbk::ChaineN const kColHTML(u"col", TagStatique());
constinit nbk::ChaineN const kDoctypeHTML(u"<!doctype", TagStatique());
constinit nbk::ChaineN const kCodeHTML(u"code", TagStatique());

constexpr uint64_t kAucunePositionHTML = std::numeric_limits<uint64_t>::max();

// A word character: neither punctuation, blank nor intron (quotation marks,
// apostrophes and brackets are introns).
bool EstCarMotHTML(char16_t c)
{
    return !UniCaractere::EstPonctuationOuBlanc(c) && !UniCaractere::EstIntron(c);
}

// One element of the document, open or being closed.
struct ElementHTML {
    nbk::ChaineN nom;                 // lower case; "!--" for a comment
    uint64_t debutBaliseOuvrante = 0; // its "<"
    uint64_t finBaliseOuvrante = 0;   // just after its ">"; 0 while not found
    uint64_t debutBaliseFermante = 0; // the "<" of its closing tag, or where it was closed implicitly
    uint64_t finBaliseFermante = 0;   // just after the ">" of its closing tag
    uint32_t style = 0;
    bool sautDeLigneOuvrante = false;
    bool sautDeLigneFermante = false;
    bool separateurElement = false;
    bool tabulation = false;
};
using ElementHTMLPtr = std::shared_ptr<ElementHTML>;

struct RappelsHTML {
    CallbackRemplacementHTML const &remplacement;
    CallbackStyleHTML const &style;
    uint32_t stylesOuverts = 0; // the styles of the inline elements open
};

// One forward conversion: the walk of the text and its reports.
class ContexteHTML {
public:
    ContexteHTML(nbk::ChaineNAvecAttributs const &source, CallbackRemplacementHTML const &remplacement,
                 CallbackStyleHTML const &style)
        : texte(source),
          vue(source.Chaine().Prete()),
          longueur(vue.size()),
          tables(DonneTablesHTML()),
          rappels{remplacement, style, 0}
    {
        elementCourant = std::make_shared<ElementHTML>();
    }

    void Convertis();
    uint64_t NbNonAscii() const { return nbNonAscii; }
    uint64_t NbReferences() const { return nbReferences; }

private:
    bool AvanceHTML();
    void ReduitBlancs();
    // Each gives whether the reference was reported (decoded or masked).
    bool DecodeEntiteNommee(uint64_t a);
    bool DecodeReferenceNumerique(uint64_t a);
    void RapporteReferenceInconnue(uint64_t a);
    // The character a decoded reference stands for, reported as text.
    void RapporteCaractereReference(uint64_t a, char16_t ch);
    void OuvreElement(uint64_t a);
    void FermeElement(uint64_t a);
    void LisNomBalise();
    void LisAttributs();
    bool FinDeBaliseIci();
    void SauteValeurNonCitee();
    void SauteCommentaire();
    void SauteContenuBrut();
    // What a closing tag does to the innermost element: closes it, names the
    // element below it (the innermost was peeled off: read the tag again), or
    // neither (the tag was dealt with as stray, or left in the text).
    enum class ResultatFermante { Correspond, Reprise, Autre };
    ResultatFermante FermanteCorrespond();
    void FermeParent();
    void TermineElement(ElementHTML &e, bool masque, bool remplacant, bool &drapeau);
    void RemplaceBaliseOuvrante(ElementHTML &e);
    void RemplaceBaliseFermante(ElementHTML &e, bool &drapeau);

    // Reports [debut, fin) as remplacant; an interval that would run backwards or
    // past the text, or an empty deletion, is never reported.
    void Rapporte(uint64_t debut, uint64_t fin, nbk::ChaineN const &remplacant, nbk::MapPos::Attributs attributs)
    {
        if (debut > fin || fin > longueur || (debut == fin && remplacant.EstVide()))
            return;
        rappels.remplacement(IntervalleFiltre(debut, fin), remplacant, attributs);
    }
    void Style(uint64_t debut, uint64_t fin, uint32_t bits)
    {
        if (debut >= fin || fin > longueur || bits == 0)
            return;
        rappels.style(IntervalleFiltre(debut, fin), bits);
    }

    char16_t Car(uint64_t p) const { return vue[p]; }
    void SauteBlancs()
    {
        while (pos < longueur && UniCaractere::EstBlanc(vue[pos]))
            ++pos;
    }
    void VaA(char16_t c)
    {
        while (pos < longueur && vue[pos] != c)
            ++pos;
    }
    // The name at p, ignoring case; a shorter name matches the start of a longer one.
    bool CorrespondA(nbk::ChaineN const &nom, uint64_t p) const
    {
        if (nom.EstVide())
            return true;
        if (p >= longueur || nom.Longueur() > longueur - p)
            return false;
        return texte.Chaine().ContientALaPos(nom, p, nbk::ChaineN::kMalgrayCasse);
    }
    // Where the opening tag of an element ends: just after its ">" once read;
    // for an element whose ">" never came (or was never looked for, in raw
    // content), the first ">" after its "<", else the end of the text.
    uint64_t FinOuvranteEffective(ElementHTML const &e) const
    {
        if (e.finBaliseOuvrante > e.debutBaliseOuvrante)
            return e.finBaliseOuvrante;
        std::size_t const q = vue.find(u'>', e.debutBaliseOuvrante);
        return q == std::u16string_view::npos ? longueur : q + 1;
    }

    nbk::ChaineNAvecAttributs const &texte;
    std::u16string_view vue;
    uint64_t longueur;
    TablesHTML const &tables;
    ElementHTMLPtr elementCourant;
    std::deque<ElementHTMLPtr> pileElements;
    uint64_t pos = 0;
    uint64_t nbNonAscii = 0;
    uint64_t nbReferences = 0;
    RappelsHTML rappels;
    bool apresMot = false;
    bool apresBlanc = true;
    // A search for "-->" from here found nothing: later ones would not either.
    uint64_t commentaireSansFinDepuis = kAucunePositionHTML;
};

void ContexteHTML::Convertis()
{
    SauteBlancs();
    if (pos < longueur && CorrespondA(kDoctypeHTML, pos)) {
        VaA(u'>');
        if (pos < longueur)
            ++pos;
        elementCourant->debutBaliseOuvrante = 0;
        elementCourant->finBaliseFermante = pos;
        Rapporte(0, pos, nbk::ChaineN(), kAttributsBalisage);
    }
    while (pos < longueur) {
        bool const apresReference = AvanceHTML();
        if (!apresMot || apresReference)
            continue;
        if (pos >= longueur)
            break;
        char16_t const c = Car(pos);
        if (UniCaractere::EstBlanc(c)) {
            ReduitBlancs();
        } else if (EstCarMotHTML(c) && c != u'<') {
            Rapporte(pos, pos, kEspaceHTML, kAttributsTextuels);
            apresBlanc = true;
        }
        if (pos >= longueur)
            break;
        if (Car(pos) != u'<')
            apresMot = false;
    }
    // Elements still open lose their opening tag; they have no closing tag and
    // their styles are not applied.
    while (!pileElements.empty()) {
        ElementHTMLPtr const e = pileElements.back();
        pileElements.pop_back();
        RemplaceBaliseOuvrante(*e);
    }
}

// One step: a run of text up to a tag, a reference or a slash-star comment, then
// the tag. True when it returns right after a reported character reference.
bool ContexteHTML::AvanceHTML()
{
    while (pos < longueur && Car(pos) != u'<') {
        char16_t const c = Car(pos);
        if (c == u'&') {
            uint64_t const a = pos;
            ++pos;
            if (pos >= longueur)
                return false;
            char16_t const suivant = Car(pos);
            if (suivant == u'#')
                return DecodeReferenceNumerique(a);
            if (!UniCaractere::EstAlphaNumerique(suivant)) {
                apresMot = true;
                apresBlanc = false;
                return false;
            }
            // A name is letters and digits, no longer than the longest the
            // language has, then a semicolon; short of that the ampersand is
            // prose, read on with what follows it ("AT&T rocks; ok").
            uint64_t fin = pos;
            while (fin < longueur && fin - pos <= kLongueurMaxNomEntite && UniCaractere::EstAlphaNumerique(Car(fin)))
                ++fin;
            if (fin < longueur && fin - pos <= kLongueurMaxNomEntite && Car(fin) == u';') {
                pos = fin;
                return DecodeEntiteNommee(a);
            }
            apresBlanc = false;
            apresMot = EstCarMotHTML(c);
            continue;
        }
        // A slash and a star are prose here ("colors/*.vim"): only a style
        // sheet or a script, whose content is masked whole, has such comments.
        if (c >= 0x80)
            ++nbNonAscii;
        if (UniCaractere::EstBlanc(c)) {
            ReduitBlancs();
        } else {
            apresBlanc = false;
            apresMot = EstCarMotHTML(c);
            ++pos;
        }
    }
    if (pos >= longueur)
        return false;
    uint64_t const a = pos;
    ++pos;
    SauteBlancs();
    if (pos >= longueur)
        return false;
    if (Car(pos) == u'/')
        FermeElement(a);
    else
        OuvreElement(a);
    return false;
}

void ContexteHTML::ReduitBlancs()
{
    uint64_t const a = pos;
    SauteBlancs();
    if (!apresBlanc) {
        if (!(pos - a == 1 && Car(a) != u'\n'))
            Rapporte(a, pos, kEspaceHTML, kAttributsTextuels);
    } else {
        Rapporte(a, pos, nbk::ChaineN(), kAttributsTextuels);
    }
    apresMot = false;
    apresBlanc = true;
}

void ContexteHTML::RapporteReferenceInconnue(uint64_t a)
{
    Rapporte(a, pos, ConvertisseurHTML::kRemplacantHTML, kAttributsBalisage);
    Style(a, pos, StylesFiltres::kMasque);
    apresMot = true;
    apresBlanc = false;
}

void ContexteHTML::RapporteCaractereReference(uint64_t a, char16_t ch)
{
    Rapporte(a, pos, nbk::ChaineN(ch), kAttributsTextuels);
    if (ch != u'&' && ch != u'<' && ch != u'>')
        ++nbReferences;
    apresMot = EstCarMotHTML(ch);
    apresBlanc = UniCaractere::EstBlanc(ch);
}

bool ContexteHTML::DecodeEntiteNommee(uint64_t a)
{
    // pos is at the name's semicolon.
    ++pos;
    nbk::ChaineN const nom(vue.data() + a + 1, pos - a - 1);
    auto const trouve = tables.caracteresParEntite.find(nom);
    if (trouve == tables.caracteresParEntite.end()) {
        RapporteReferenceInconnue(a);
        return true;
    }
    char16_t const ch = trouve->second;
    RapporteCaractereReference(a, ch);
    return true;
}

bool ContexteHTML::DecodeReferenceNumerique(uint64_t a)
{
    ++pos;
    if (pos >= longueur)
        return false;
    bool hexadecimal = false;
    if (Car(pos) == u'x' || Car(pos) == u'X') {
        hexadecimal = true;
        ++pos;
        if (pos >= longueur)
            return false;
    }
    uint64_t const b = pos;
    while (pos + 1 < longueur && Car(pos) != u';') {
        char16_t const c = Car(pos);
        bool const chiffre = hexadecimal ? ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') ||
                                            (c >= u'a' && c <= u'f'))
                                         : UniCaractere::EstChiffre(c);
        if (!chiffre) {
            apresMot = true;
            return false;
        }
        ++pos;
    }
    if (Car(pos) != u';')
        return false;
    // The value as the core number readers give it: decimal from the leading
    // ASCII digits, held at the 32-bit limit; hexadecimal wrapping past 2^32.
    uint32_t v = 0;
    if (hexadecimal) {
        for (uint64_t i = b; i < pos; ++i) {
            char16_t const c = Car(i);
            uint32_t const chiffre = c <= u'9' ? uint32_t(c - u'0') : c <= u'F' ? uint32_t(c - u'A' + 10)
                                                                                  : uint32_t(c - u'a' + 10);
            v = v * 16 + chiffre;
        }
    } else {
        uint64_t valeur = 0;
        for (uint64_t i = b; i < pos && Car(i) >= u'0' && Car(i) <= u'9'; ++i) {
            valeur = valeur * 10 + uint64_t(Car(i) - u'0');
            if (valeur > uint64_t(std::numeric_limits<int32_t>::max())) {
                valeur = uint64_t(std::numeric_limits<int32_t>::max());
                break;
            }
        }
        v = static_cast<uint32_t>(valeur);
    }
    ++pos;
    // No character, a lone surrogate half and what lies past Unicode all give the
    // masked placeholder: a copy to UTF-8 would cut or mangle them.
    if (v > 0x10FFFF || v == 0 || (v >= 0xD800 && v <= 0xDFFF)) {
        RapporteReferenceInconnue(a);
        return true;
    }
    if (v >= 0x10000) {
        Rapporte(a, pos, nbk::ChaineN::DepuisCodePointUTF16(v), kAttributsTextuels);
        ++nbReferences;
        apresMot = true;
        apresBlanc = false;
        return true;
    }
    char16_t const ch = static_cast<char16_t>(v);
    RapporteCaractereReference(a, ch);
    return true;
}

void ContexteHTML::OuvreElement(uint64_t a)
{
    ElementHTMLPtr const e = std::make_shared<ElementHTML>();
    e->debutBaliseOuvrante = a;
    elementCourant = e;
    pileElements.push_back(e);
    if (pos + 2 < longueur && CorrespondA(kDebutCommentaireHTML, pos)) {
        SauteCommentaire();
        return;
    }
    LisNomBalise();
    if (pileElements.size() >= 2) {
        ElementHTML const &parent = *pileElements[pileElements.size() - 2];
        if (parent.nom == kColgroupHTML) {
            if (e->nom != kColHTML)
                FermeParent();
        } else {
            auto const regle = tables.fermeturesImplicites.find(parent.nom);
            if (regle != tables.fermeturesImplicites.end()) {
                for (nbk::ChaineN const &nom : regle->second) {
                    if (nom == e->nom) {
                        FermeParent();
                        break;
                    }
                }
            }
        }
    }
    for (nbk::ChaineN const &nom : tables.balisesContenuBrut) {
        if (nom == e->nom) {
            SauteContenuBrut();
            return;
        }
    }
    auto const style = tables.stylesBalises.find(e->nom);
    if (style != tables.stylesBalises.end())
        e->style = style->second;
    rappels.stylesOuverts |= e->style;
    LisAttributs();
}

void ContexteHTML::LisNomBalise()
{
    uint64_t const b = pos;
    while (pos < longueur && Car(pos) != u'>' && !UniCaractere::EstBlanc(Car(pos)))
        ++pos;
    ElementHTML &e = *elementCourant;
    e.nom = nbk::ChaineN(vue.data() + b, pos - b);
    e.nom.Minusculise();
    e.sautDeLigneOuvrante = tables.balisesSautAvant.contains(e.nom);
    e.sautDeLigneFermante = tables.balisesSautApres.contains(e.nom);
    e.separateurElement = tables.balisesSeparateur.contains(e.nom);
    e.tabulation = tables.balisesTabulation.contains(e.nom);
}

bool ContexteHTML::FinDeBaliseIci()
{
    SauteBlancs();
    while (pos < longueur) {
        char16_t const c = Car(pos);
        if (UniCaractere::EstBlanc(c) || c == u'/' || c == u'>' || c == u'=')
            break;
        ++pos;
    }
    if (pos >= longueur)
        return false;
    if (Car(pos) == u'>')
        return true;
    return Car(pos) == u'/' && pos + 1 < longueur && Car(pos + 1) == u'>';
}

void ContexteHTML::SauteValeurNonCitee()
{
    while (pos < longueur && Car(pos) != u'>' && !UniCaractere::EstBlanc(Car(pos)))
        ++pos;
}

void ContexteHTML::LisAttributs()
{
    ElementHTMLPtr const e = elementCourant;
    for (;;) {
        uint64_t const p0 = pos;
        if (pos >= longueur || FinDeBaliseIci())
            break;
        if (Car(pos) == u'=') {
            ++pos;
            SauteBlancs();
            if (pos >= longueur)
                break;
            char16_t const q = Car(pos);
            if (q == u'\'' || q == u'"') {
                ++pos;
                VaA(q);
                if (pos < longueur)
                    ++pos;
            } else {
                SauteValeurNonCitee();
            }
        }
        if (pos == p0)
            ++pos;
    }
    VaA(u'>');
    if (pos >= longueur)
        return; // the opening tag never ends: the element stays open
    ++pos;
    e->finBaliseOuvrante = pos;
    if (tables.elementsVides.contains(e->nom)) {
        e->debutBaliseFermante = e->finBaliseFermante = pos;
        TermineElement(*e, false, false, apresBlanc);
        if (!pileElements.empty() && pileElements.back() == e)
            pileElements.pop_back();
    }
}

void ContexteHTML::SauteCommentaire()
{
    ElementHTML &e = *elementCourant;
    pos += 3;
    e.nom = kDebutCommentaireHTML;
    e.finBaliseOuvrante = pos;
    std::size_t c = 0;
    bool const trouve = pos < commentaireSansFinDepuis && pos < longueur &&
                        texte.Chaine().Contient(kFinCommentaireHTML, &c, pos, nbk::ChaineN::kMalgrayCasse);
    if (!trouve) {
        commentaireSansFinDepuis = std::min(commentaireSansFinDepuis, pos);
        return; // left open: only its "<!--" goes at the end
    }
    e.debutBaliseFermante = c;
    pos = c + 3;
    e.finBaliseFermante = pos;
    Rapporte(e.debutBaliseOuvrante, pos, nbk::ChaineN(), kAttributsBalisage);
    pileElements.pop_back();
}

void ContexteHTML::SauteContenuBrut()
{
    ElementHTMLPtr const e = elementCourant;
    for (;;) {
        std::size_t const c = vue.find(u"</", pos);
        if (c == std::u16string_view::npos) {
            pos = longueur; // never closed: the content stays, unread
            return;
        }
        pos = c + 2;
        SauteBlancs();
        uint64_t const n = e->nom.Longueur();
        if (CorrespondA(e->nom, pos) && pos + n < longueur && Car(pos + n) == u'>') {
            e->debutBaliseFermante = c;
            pos += n + 1;
            e->finBaliseFermante = pos;
            TermineElement(*e, true, e->nom == kCodeHTML, apresBlanc);
            apresMot = true;
            if (!pileElements.empty() && pileElements.back() == e)
                pileElements.pop_back();
            return;
        }
    }
}

void ContexteHTML::FermeElement(uint64_t a)
{
    // A closing tag that names the element below the innermost one peels the
    // innermost off and closes again; the loop stands for that second pass.
    for (;;) {
        if (pileElements.empty()) {
            VaA(u'>');
            if (pos < longueur)
                ++pos;
            Rapporte(a, pos, nbk::ChaineN(), kAttributsBalisage);
            return;
        }
        ElementHTMLPtr const e = pileElements.back();
        elementCourant = e;
        e->debutBaliseFermante = a;
        ++pos;
        SauteBlancs();
        ResultatFermante const resultat = FermanteCorrespond();
        if (resultat == ResultatFermante::Correspond) {
            pos += e->nom.Longueur();
            SauteBlancs();
            if (pos < longueur && Car(pos) == u'>') {
                ++pos;
                e->finBaliseFermante = pos;
                TermineElement(*e, false, false, apresBlanc);
                pileElements.pop_back();
            }
            return;
        }
        if (resultat == ResultatFermante::Autre)
            return;
    }
}

ContexteHTML::ResultatFermante ContexteHTML::FermanteCorrespond()
{
    ElementHTMLPtr const e = elementCourant;
    if (e->nom.Longueur() + pos >= longueur)
        return ResultatFermante::Autre;
    if (CorrespondA(e->nom, pos))
        return ResultatFermante::Correspond;
    if (pileElements.size() > 1) {
        ElementHTMLPtr const parent = pileElements[pileElements.size() - 2];
        if (CorrespondA(parent->nom, pos)) {
            RemplaceBaliseOuvrante(*e);
            pileElements.pop_back();
            elementCourant = parent;
            // Back on the "/" of the tag, which the caller reads again.
            pos = e->debutBaliseFermante + 1;
            return ResultatFermante::Reprise;
        }
    }
    VaA(u'>');
    if (pos < longueur) {
        ++pos;
        e->finBaliseFermante = pos;
        RemplaceBaliseFermante(*e, apresBlanc);
    }
    e->debutBaliseFermante = 0;
    e->finBaliseFermante = 0;
    return ResultatFermante::Autre;
}

void ContexteHTML::FermeParent()
{
    ElementHTMLPtr const nouveau = pileElements.back();
    pileElements.pop_back();
    ElementHTMLPtr const parent = pileElements.back();
    pileElements.pop_back();
    pileElements.push_back(nouveau);
    parent->debutBaliseFermante = parent->finBaliseFermante = nouveau->debutBaliseOuvrante;
    bool ignore = apresBlanc;
    TermineElement(*parent, false, false, ignore);
    elementCourant = nouveau;
}

void ContexteHTML::TermineElement(ElementHTML &e, bool masque, bool remplacant, bool &drapeau)
{
    if (remplacant) {
        Rapporte(e.debutBaliseOuvrante, e.finBaliseFermante, ConvertisseurHTML::kRemplacantHTML, kAttributsBalisage);
        Style(e.debutBaliseOuvrante, e.finBaliseFermante, StylesFiltres::kMasque);
        drapeau = false;
        return;
    }
    if (masque) {
        Rapporte(e.debutBaliseOuvrante, e.finBaliseFermante, nbk::ChaineN(), kAttributsBalisage);
        return;
    }
    if (rappels.stylesOuverts != 0)
        Style(FinOuvranteEffective(e), e.debutBaliseFermante, rappels.stylesOuverts);
    if ((rappels.stylesOuverts & e.style) != 0)
        rappels.stylesOuverts &= ~e.style;
    RemplaceBaliseOuvrante(e);
    RemplaceBaliseFermante(e, drapeau);
}

void ContexteHTML::RemplaceBaliseOuvrante(ElementHTML &e)
{
    nbk::ChaineN const &remplacant = e.sautDeLigneOuvrante ? kSautHTML
                                     : e.separateurElement ? kSeparateurHTML
                                     : e.tabulation        ? kTabulationHTML
                                                           : nbk::kChaineNNulle;
    Rapporte(e.debutBaliseOuvrante, FinOuvranteEffective(e), remplacant, kAttributsBalisage);
}

void ContexteHTML::RemplaceBaliseFermante(ElementHTML &e, bool &drapeau)
{
    if (e.sautDeLigneFermante) {
        Rapporte(e.debutBaliseFermante, e.finBaliseFermante, kSautHTML, kAttributsBalisage);
        drapeau = true;
    } else {
        Rapporte(e.debutBaliseFermante, e.finBaliseFermante, nbk::ChaineN(), kAttributsBalisage);
    }
}

} // namespace

ConvertisseurHTML::ConvertisseurHTML()
{
    preferePlusLong = true;
}

ConvertisseurHTML::~ConvertisseurHTML() = default;

bool ConvertisseurHTML::DoitConvertir(char16_t c)
{
    return c == u'&' || c == u'<' || c == u'>';
}

bool ConvertisseurHTML::NEstPasASCII(char16_t c)
{
    return c >= 0x80;
}

void ConvertisseurHTML::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source,
                                                 CallbackRemplacement const &remplacement, CallbackStyle const &style)
{
    ContexteHTML contexte(source, remplacement, style);
    contexte.Convertis();
    entitesPourNonAscii = contexte.NbNonAscii() < contexte.NbReferences();
}

void ConvertisseurHTML::ConvertisInterneAExterne(nbk::ChaineNAvecAttributs const &interne,
                                                 CallbackRemplacement const &remplacement, CallbackStyle const &)
{
    TablesHTML const &tables = DonneTablesHTML();
    std::u16string_view const vue = interne.Chaine().Prete();
    for (std::size_t i = 0; i < vue.size(); ++i) {
        char16_t const c = vue[i];
        if (!DoitConvertir(c) && !(entitesPourNonAscii && NEstPasASCII(c)))
            continue;
        nbk::ChaineN reference(u'&');
        auto const nom = tables.entitesParCaractere.find(c);
        if (nom != tables.entitesParCaractere.end()) {
            reference.AjouteFin(nom->second);
        } else {
            static constexpr char16_t kChiffresHex[] = u"0123456789ABCDEF";
            reference.AjouteFin(u'#');
            reference.AjouteFin(u'x');
            char16_t chiffres[4];
            int n = 0;
            unsigned v = c;
            do {
                chiffres[n++] = kChiffresHex[v & 0xF];
                v >>= 4;
            } while (v != 0);
            while (n > 0)
                reference.AjouteFin(chiffres[--n]);
            reference.AjouteFin(u';');
        }
        remplacement(IntervalleFiltre(i, i + 1), reference, kAttributsTextuels);
    }
}
