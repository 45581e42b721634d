// The illustrations and the places of the definitions article: a series of
// pictures in full or as a link to it, the tests on a level's pictures, the
// map element of a place with its link to a map service, and the identifier of
// a place.

#include <charconv>
#include <cmath>

#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using Impl = XMLGenerateurDefinitionsImpl;
using Lieu = XMLGenerateurDefinitions::CoordonneesCarte;

namespace {

// A number with six decimals in the C locale: a French locale never puts a
// decimal comma into a link or an identifier.
UniChaine Decimal(double valeur)
{
    // Room for any coordinate or span: 360 takes ten characters, "360.000000", and 48.8566 gives
    // "48.856600". A value too large for the buffer gives an error and becomes 0. to_chars writes
    // no final zero, hence the std::string, whose c_str() supplies it.
    char tampon[64];
    auto const [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, 6);
    if (erreur != std::errc())
        return UniChaine(u"0.000000");
    return UniChaine(std::string(tampon, fin).c_str(), UniChaine::kCodageUTF8, -1);
}

UniChaine Pourcent(UniChaine const &texte)
{
    return texte.DonneChaineEchappayPourcent(UniChaine(), UniChaine());
}

// A picture type a page shows as an image, never as a document of its own.
bool TypeImageAffichable(UniChaine const &type)
{
    // The comparison is exact, so the type later copied into the data: address is one of these
    // four texts, without a parameter or another casing.
    for (char16_t const *t : {u"image/png", u"image/jpeg", u"image/gif", u"image/webp"})
        if (type.Texte() == t)
            return true;
    return false;
}

// Checks the alphabet only, not the length nor the place of "=". A line break or a space is enough
// to refuse the picture, and so is an empty text.
bool EstBase64(UniChaine const &texte)
{
    if (texte.EstVide())
        return false;
    for (char16_t const c : texte.Texte())
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
              c == u'/' || c == u'='))
            return false;
    return true;
}

} // namespace

// A snapshot by value; without a context the default values of PreferencesCorps are returned. The
// map engine alone comes from the private preferences.
Impl::PreferencesCorps Impl::DonnePreferencesCorps() const
{
    PreferencesCorps p;
    ContextePerso *contexte = DonneContextePerso();
    if (!contexte)
        return p;
    PrefsLingPub const &pub = contexte->DonnePrefs();
    p.afficheCarte = pub.AfficheCarteDansDefinitions();
    p.afficheCoordonnees = pub.AfficheCoordonneesDansDefinitions();
    p.afficheVignette = pub.AfficheVignetteVisuelDansDefinition();
    p.afficheTraductions = pub.DonneAfficheTraductionsDefs();
    p.moteurCartes = static_cast<int32_t>(contexte->DonnePrefsPrivees().MoteurCartes());
    p.surlignePrepositions = pub.SurlignePrepositions();
    p.exemplesSupplementaires = pub.DonneAfficheExemplesSupplementaires();
    p.decoupageSyllabique = pub.AfficheDecoupageSyll();
    p.afficheDefsLocutions = pub.DonneAfficheDefsDesLocutions();
    return p;
}

// ---- Illustrations ----

bool Impl::GenereXMLSerieIllustration(SerieIllustration const &serie)
{
    // Becomes true only when a picture has really been written. The enclosing element is written
    // in every case, so false can go with an empty element.
    bool ecrite = false;
    PreteXML() += serie.type == tsiIllustration ? UniChaine(u"<serieillustration type=\"illustration\">")
                                                : UniChaine(u"<serieillustration type=\"lien\">");
    for (Illustration const &e : serie.illustrations) {
        if (serie.type == tsiIllustration) {
            // One picture is written once per document; the others point at it.
            UniChaine cle = UniChaine::DepuisNombre(static_cast<int64_t>(e.noCle), 10, 0, false, false);
            cle += e.titre;
            // The map keeps the address of the first picture met with this number and title, so
            // the series must outlive it. A second object with the same key is not written and
            // takes the first one's number, so that a link to it leads to the picture in the
            // document. The same object met again is still written.
            if (Illustration const *const *deja = illustrationsEcrites.DonneValeur(cle)) {
                if (*deja != &e) {
                    e.aEcrire = false;
                    e.noIllustration = (*deja)->noIllustration;
                }
            } else {
                illustrationsEcrites.Insere(cle, &e);
            }
        }
        if (!e.aEcrire || !possedeModuleVisuel)
            continue;
        // The picture becomes a data: address only when it is one of the image
        // types and its data is Base64, so that it can add nothing else to the page.
        if (!TypeImageAffichable(e.typeMime) || !EstBase64(e.imageBase64))
            continue;
        UniChaine image(u"data:");
        image += e.typeMime;
        image += UniChaine(u";base64,");
        image += e.imageBase64;
        UniChaine const titre = Pourcent(e.titre);
        PreteXML() += UniChaine().Format(u"<illustration id=\"%d\" titre=\"%s\" image=\"%s\">",
                                         static_cast<int>(e.noIllustration), &titre, &image);
        // A picture's title is plain text.
        PreteXML() += EchappeTexteExterne(e.titre);
        PreteXML() += UniChaine(u"</illustration>\n");
        ecrite = true;
    }
    PreteXML() += UniChaine(u"</serieillustration>\n");
    return ecrite;
}

bool Impl::GenereXMLLstSerieIllustration(std::list<SerieIllustration> const &series, eTypeSerieIllustration type)
{
    bool ecrite = false;
    // The call stands to the left of the "or": with ecrite first, the first picture written would
    // stop all later series from being generated.
    for (SerieIllustration const &s : series)
        if (s.type == type)
            ecrite = GenereXMLSerieIllustration(s) || ecrite;
    return ecrite;
}

bool Impl::GenereXMLLstSerieIllustration(Niveau const *niveau, eTypeSerieIllustration type)
{
    if (!niveau)
        return false;
    bool ecrite = false;
    // An explicit stack instead of recursion, so that depth costs heap and not call stack.
    // Sub-levels are pushed last to first: for A and B, B goes in before A, and A is popped first
    // with its own sub-levels ahead of B, which gives document order.
    std::vector<Niveau const *> pile{niveau};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        ecrite = GenereXMLLstSerieIllustration(n->seriesIllustrations, type) || ecrite;
        for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
            pile.push_back(it->get());
    }
    return ecrite;
}

// A series is linked through its first picture alone. The number printed is the one held at this
// moment, whether or not GenereXMLSerieIllustration has already replaced a duplicate's number.
void Impl::GenereXMLLienVersSerieIllustration(SerieIllustration const &serie)
{
    if (serie.illustrations.empty())
        return;
    Illustration const &premiere = serie.illustrations.front();
    UniChaine const titre = Pourcent(premiere.titre);
    PreteXML() += UniChaine().Format(u"<lien_vers_illustration id=\"%d\" titre=\"%s\" />\n",
                                     static_cast<int>(premiere.noIllustration), &titre);
}

void Impl::GenereXMLLstLienVersSerieIllustration(std::list<SerieIllustration> const &series)
{
    for (SerieIllustration const &s : series)
        if (s.type == tsiIllustration)
            GenereXMLLienVersSerieIllustration(s);
}

void Impl::GenereXMLLstLienVersSerieIllustration(Niveau const *niveau)
{
    if (!niveau)
        return;
    std::vector<Niveau const *> pile{niveau};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        GenereXMLLstLienVersSerieIllustration(n->seriesIllustrations);
        for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
            pile.push_back(it->get());
    }
}

bool Impl::NiveauPossedeIllus(std::list<SerieIllustration> const &series)
{
    for (SerieIllustration const &s : series)
        if (s.type == tsiIllustration)
            return true;
    return false;
}

bool Impl::NiveauOuSousNiveauPossedeIllus(Niveau const *niveau)
{
    if (!niveau)
        return false;
    std::vector<Niveau const *> pile{niveau};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        if (NiveauPossedeIllus(n->seriesIllustrations))
            return true;
        for (auto const &s : n->sousNiveaux)
            pile.push_back(s.get());
    }
    return false;
}

// Reads the preferences afresh, whereas GenereXMLIllustrationsNiveau uses prefsCorps; the two
// agree only while prefsCorps is up to date.
bool Impl::OnGenereIllustation() const
{
    return DonneCodePresentation() == 2 && DonnePreferencesCorps().afficheVignette;
}

void Impl::GenereXMLIllustrationsNiveau(Niveau const &niveau)
{
    if (DonneCodePresentation() != 2 || !prefsCorps.afficheVignette)
        return;
    // With the visual module, the link series are written and each picture series becomes a link
    // to its first picture. Without it, a level with pictures writes only its picture series,
    // whose elements stay empty as GenereXMLSerieIllustration skips the pictures; a level without
    // pictures writes its link series.
    if (possedeModuleVisuel) {
        GenereXMLLstSerieIllustration(niveau.seriesIllustrations, tsiLien);
        GenereXMLLstLienVersSerieIllustration(niveau.seriesIllustrations);
    } else if (NiveauPossedeIllus(niveau.seriesIllustrations)) {
        GenereXMLLstSerieIllustration(niveau.seriesIllustrations, tsiIllustration);
    } else {
        GenereXMLLstSerieIllustration(niveau.seriesIllustrations, tsiLien);
    }
}

// ---- Places ----

bool Impl::CoordonneesValides(Lieu const &lieu)
{
    // Limits are inclusive, and NaN and infinities are refused. Nothing is asked of the order of
    // the bounds: east may be smaller than west, which DonneLienCarte reads as a box across the
    // 180th meridian.
    auto latitude = [](double v) { return std::isfinite(v) && v >= -90.0 && v <= 90.0; };
    auto longitude = [](double v) { return std::isfinite(v) && v >= -180.0 && v <= 180.0; };
    return latitude(lieu.latitude) && latitude(lieu.nord) && latitude(lieu.sud) && longitude(lieu.longitude) &&
           longitude(lieu.est) && longitude(lieu.ouest);
}

// The order of the numbers and the separators are part of the identifier. The single map and the
// simultaneous display both build it here, so the same place gets the same text in both.
UniChaine Impl::GenereIDCoordonneeCarte(Lieu const &lieu)
{
    UniChaine id;
    for (double const v : {lieu.latitude, lieu.longitude, lieu.nord, lieu.est, lieu.sud, lieu.ouest}) {
        id += Decimal(v);
        id += UniChaine(u"_");
    }
    id += Pourcent(lieu.etiquetteTitre);
    id += UniChaine(u"_");
    id += Pourcent(lieu.nomLieu);
    id += UniChaine(u"_");
    id += Pourcent(lieu.texteCentre);
    id += UniChaine(u"_");
    id += Pourcent(lieu.fragment);
    return id;
}

UniChaine Impl::DonneLienCarte(Lieu const &lieu, int32_t moteur) const
{
    if (moteur < 0 || moteur > 2)
        return UniChaine();
    // Percent-encoded for the link, then escaped for the XML, since GenereXMLCoordonneesCarte adds
    // the link without escaping it.
    UniChaine const nom = EchappeChaineBrute(Pourcent(lieu.nomLieu), false, true, false);
    UniChaine const latitude = Decimal(lieu.latitude);
    UniChaine const longitude = Decimal(lieu.longitude);
    // The spans are the height and width of the box in degrees. With west at 170 and east at -170,
    // the plain difference would be -340; the second branch gives 360 - 340 = 20.
    UniChaine const spanLatitude = Decimal(lieu.nord - lieu.sud);
    // A box across the 180th meridian keeps a positive span.
    UniChaine const spanLongitude = Decimal(lieu.est > lieu.ouest ? lieu.est - lieu.ouest
                                                                  : 360.0 - (lieu.ouest - lieu.est));
    UniChaine lien;
    switch (moteur) {
    case 0:
        return lien.Format(xmldef::kLienCarteApple, &latitude, &longitude, &spanLatitude, &spanLongitude);
    case 1:
        return lien.Format(xmldef::kLienCarteGoogle, &nom, &latitude, &longitude, &spanLatitude, &spanLongitude);
    default:
        return lien.Format(xmldef::kLienCarteBing, &nom, &latitude, &longitude);
    }
}

void Impl::GenereXMLLstCoordonneesCarte(std::list<Lieu> const &lieux)
{
    // The series element is opened by the first valid place, so a list without one writes nothing
    // at all.
    bool ouvert = false;
    for (Lieu const &l : lieux) {
        // A place that is not on the globe gives no map.
        if (!CoordonneesValides(l))
            continue;
        if (!ouvert)
            PreteXML() += UniChaine(u"<seriecarte>");
        ouvert = true;
        GenereXMLCoordonneesCarte(l);
    }
    if (ouvert)
        PreteXML() += UniChaine(u"</seriecarte>\n");
}

void Impl::GenereXMLCoordonneesCarte(Lieu const &lieu)
{
    // Repeated for a call that does not come from the list, as the identifier and the link need
    // finite numbers in range.
    if (!CoordonneesValides(lieu))
        return;
    UniChaine const id = EchappeTexteExterne(GenereIDCoordonneeCarte(lieu));
    PreteXML() += UniChaine().Format(u"<carte listeCoordonnees=\"%s\" multiple=\"%d\">", &id, 0);
    PreteXML() += UniChaine(u"<href_externe>");
    PreteXML() += DonneLienCarte(lieu, prefsCorps.moteurCartes);
    PreteXML() += UniChaine(u"</href_externe>");
    UniChaine texte;
    PreteXML() += UniChaine(u"<etiquette_carte>");
    SurligneTextePropre(lieu.nomLieu, texte, false, false, nullptr, nullptr);
    PreteXML() += texte;
    PreteXML() += UniChaine(u"</etiquette_carte>\n<etiquette_parent>");
    // The buffer is shared by the labels and emptied before each one, so that no text can carry
    // over into the next element.
    texte.Vide();
    SurligneTextePropre(lieu.etiquetteParent, texte, false, false, nullptr, nullptr);
    PreteXML() += texte;
    PreteXML() += UniChaine(u"</etiquette_parent>");
    if (prefsCorps.afficheCarte && prefsCorps.afficheCoordonnees &&
        (typeContenuCourant == tcDefinitionsDico || typeContenuCourant == tcDefinitionsExtension ||
         typeContenuCourant == tcDefinitionsDecouverte)) {
        PreteXML() += UniChaine(u"<coordonnee_centre>");
        texte.Vide();
        SurligneTextePropre(lieu.texteCentre, texte, false, false, nullptr, nullptr);
        PreteXML() += texte;
        PreteXML() += UniChaine(u"</coordonnee_centre>\n");
    }
    PreteXML() += UniChaine(u"</carte>\n");
}

void Impl::GenereXMLLstCoordonneesCartePourAffichageSimultanay(std::list<Lieu> const &lieux)
{
    if (lieux.empty())
        return;
    // The current map comes first, followed by the listed places, so carteCourante must be set
    // before the call. "multiple" counts the listed places alone: one gives 0, two give 1.
    UniChaine liste = GenereIDCoordonneeCarte(carteCourante);
    for (Lieu const &l : lieux) {
        liste += UniChaine(u",");
        liste += GenereIDCoordonneeCarte(l);
    }
    liste = EchappeTexteExterne(liste);
    PreteXML() += UniChaine(u"<seriecarte>");
    PreteXML() += UniChaine().Format(u"<carte listeCoordonnees=\"%s\" multiple=\"%d\">", &liste,
                                     lieux.size() > 1 ? 1 : 0);
    PreteXML() += UniChaine(u"</carte>\n</seriecarte>\n");
}
