// The catalogue of event messages and the formats of the document, cut, marker,
// alert, error, end-of-analysis and statistics events.

#include "Quorvel/simple-corrector/MessagesEvenements.h"

#include <variant>

#include "Quorvel/simple-corrector/JsonMots.h"
#include "Quorvel/simple-corrector/MessagesEvenements_p.h"

namespace correcteur::simple::json {

namespace {

// The "message" of each alternative of the event variant, by index; the two
// global-detection events choose theirs by kind.
constexpr char const *kNomsMessages[] = {
    "analyseDetaillee",
    "analysesDetailleesImpression",
    "analyseLocale",
    "analyseLocale",
    "vigimel",
    "changeArbre",
    "detectionsComplementaires",
    "erreur",
    "finAnalyse",
    "infobulleComplete",
    "languePrincipale",
    "statistiquesLangues",
    "statistiquesLisibilite",
    "statistiquesTotaux",
    "majAlertes",
    "modificationDocument",
    "normalisation",
    "nouveauDecoupage",
    "nouveauxMarqueurs",
    "nouvellesDetectionsGlobales",
    "nouvellesDetectionsMultiples",
    "propositionAjoutsDicoPerso",
    "propositionAjoutsDicoPersoAlertes",
    "propositionsLexicales",
    "propositionsSynonymiques",
    "rechercheLinguistiqueAppliquee",
    "stylesInfobulles",
    "suppressionDetectionsGlobales",
    "suppressionDetectionsMultiples",
    "suppressionMarqueurs",
    "nouveauTexteRecent",
    "majTexteRecent",
    "majGraphe",
};
// Stops the build when an event is added without a name, or the reverse. It compares counts only:
// two names swapped would still pass, so the table must be kept in the order of the variant by
// hand. Index 8, for instance, must remain the end-of-analysis event.
static_assert(std::size(kNomsMessages) == std::variant_size_v<correcteur::async::Evenement>);

} // namespace

// Types 2 and 4 share the prism names, 3 and 6 the multi-sentence names, and every other number
// falls back to the plain global names. Type 4 with suppression set gives
// "suppressionDetectionsPrismesGlobales"; type 1 without it gives "nouvellesDetectionsGlobales".
char const *NomMessageGlobal(int32_t type, bool suppression)
{
    if (type == 2 || type == 4)
        return suppression ? "suppressionDetectionsPrismesGlobales" : "nouvellesDetectionsPrismesGlobales";
    if (type == 3 || type == 6)
        return suppression ? "suppressionDetectionsMultiphrases" : "nouvellesDetectionsMultiphrases";
    return suppression ? "suppressionDetectionsGlobales" : "nouvellesDetectionsGlobales";
}

// Returns pointers to literals, which the caller may keep and must not free. The two global events
// are looked at first, because the table knows only their plain name and would ignore the type
// they carry.
char const *NomMessage(correcteur::async::Evenement const &evenement)
{
    if (auto const *g = std::get_if<ev::NouvellesDetectionsGlobales>(&evenement))
        return NomMessageGlobal(g->typeDetections, false);
    if (auto const *g = std::get_if<ev::SuppressionDetectionsGlobales>(&evenement))
        return NomMessageGlobal(g->typeDetections, true);
    // A valueless variant has variant_npos as its index, far beyond the table, so this test must
    // stay ahead of the lookup.
    if (evenement.valueless_by_exception())
        return "";
    return kNomsMessages[evenement.index()];
}

// Works from the index alone, without an event, so the two global events get their plain names
// here. An index past the end, such as 33 for the 33 names, gives an empty string.
char const *NomMessageIndex(std::size_t index)
{
    return index < std::size(kNomsMessages) ? kNomsMessages[index] : "";
}

// The name is kept by pointer and not copied, so it must outlive the JSON value, as the literals
// of the table do. Being added first, "message" is the first member of the object.
Valeur DebutMessage(char const *nom, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("message", rapidjson::StringRef(nom), allocateur);
    return objet;
}

// The alternative held by the event picks the JSONAvecElement specialisation. A new specialisation
// must be declared ahead of this point, since the language does not allow one after its first use.
// A valueless event throws std::bad_variant_access here, whereas NomMessage answers with an empty
// string.
Valeur JSONEvenement(correcteur::async::Evenement const &evenement, Allocateur &allocateur)
{
    return std::visit([&allocateur](auto const &e) { return JSONAvecElement(e, allocateur); }, evenement);
}

// ---- Nested values -----------------------------------------------------------

Valeur DonneJson(correcteur::async::Diff const &changement, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // The bounds are position objects, of which only the position number is sent.
    objet.AddMember("intervalle",
                    DonneJsonIntervalle(changement.intervalle.first.position, changement.intervalle.second.position,
                                        allocateur),
                    allocateur);
    objet.AddMember("texte", DonneJsonTexte(changement.texte, allocateur), allocateur);
    objet.AddMember("texteOriginal", DonneJsonTexte(changement.texteOriginal, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::PhraseAnnoncee const &phrase, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(phrase.idPhrase, allocateur), allocateur);
    objet.AddMember("intervalle", DonneJsonIntervalle(phrase.debut.position, phrase.fin.position, allocateur),
                    allocateur);
    // The key appears only for an open sentence, so a reader must take its absence as closed.
    if (phrase.ouverte)
        objet.AddMember("ouverte", true, allocateur);
    return objet;
}

Valeur DonneJson(correcteur::analyse::MarqueurAvecId const &marqueur, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("identificateur", DonneJson(marqueur.identificateur, allocateur), allocateur);
    objet.AddMember("intervalle", DonneJson(marqueur.intervalle, allocateur), allocateur);
    // Goes out as the number behind the enumeration; changing the values of that enumeration
    // changes what the client reads.
    objet.AddMember("types", Valeur(static_cast<int32_t>(marqueur.types)), allocateur);
    return objet;
}

// Produces the same two members as the overload for a multi-sentence detection below. The types
// are distinct, so a key renamed in one must be renamed in the other if both are to stay alike.
Valeur DonneJson(correcteur::async::RefDetectionAbsolue const &alerte, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(alerte.idPhrase, allocateur), allocateur);
    objet.AddMember("idDetection", Valeur(alerte.idDetection), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::analyse::DetectionMultiphrase const &alerte, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(alerte.idPhrase, allocateur), allocateur);
    // The detection is given by its number, next to the id of the sentence it belongs to.
    objet.AddMember("idDetection", Valeur(alerte.idDetection), allocateur);
    return objet;
}

// Every total is written, zeros included, so the object has the same members for an empty text as
// for a long one.
Valeur DonneJson(correcteur::analyse::StatistiquesTotaux const &totaux, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("nbParagraphes", Valeur(totaux.nbParagraphes), allocateur);
    objet.AddMember("nbPhrases", Valeur(totaux.nbPhrases), allocateur);
    objet.AddMember("nbMots", Valeur(totaux.nbMots), allocateur);
    objet.AddMember("nbCaracteres", Valeur(totaux.nbCaracteres), allocateur);
    objet.AddMember("nbCaracteresSansBlancs", Valeur(totaux.nbCaracteresSansBlancs), allocateur);
    objet.AddMember("tempsDeLectureEnSilence", Valeur(totaux.tempsDeLectureEnSilence), allocateur);
    objet.AddMember("tempsDeLectureAHauteVoix", Valeur(totaux.tempsDeLectureAHauteVoix), allocateur);
    objet.AddMember("denominateurCategPrincipale", Valeur(totaux.denominateurCategPrincipale), allocateur);
    objet.AddMember("denominateurVerbe", Valeur(totaux.denominateurVerbe), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::analyse::StatistiquesLangues const &langues, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // The shares are indexed by language number; a list too short to hold them
    // holds none.
    if (langues.parts.size() >= 4) {
        // Four shares or more are needed, though only those at 1 and 2 are sent. With three or
        // fewer, the key is left out and the object stays empty.
        Valeur pourcentages(rapidjson::kObjectType);
        pourcentages.AddMember("fr", DonneJsonDouble(langues.parts[1]), allocateur);
        pourcentages.AddMember("en", DonneJsonDouble(langues.parts[2]), allocateur);
        // Moves the shares into the outer object, which is why both are added to them beforehand.
        objet.AddMember("pourcentagesLanguesReels", pourcentages, allocateur);
    }
    return objet;
}

// ---- The messages of the document, the cut, the markers, the alerts, the end
// of an analysis, errors and statistics.

template <> Valeur JSONAvecElement<ev::FinAnalyse>(ev::FinAnalyse const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::FinAnalyse>(allocateur);
    // Names the version of the document to which the end of analysis applies, under the same key
    // as the message of a new cut.
    objet.AddMember("versionDocument", Valeur(evenement.versionDocument), allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::Erreur>(ev::Erreur const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::Erreur>(allocateur);
    // Both strings go through DonneJsonOctets rather than DonneJsonTexte, which serves the texts
    // elsewhere. The session id of the recent-text messages takes yet another path, through
    // DonneJson.
    objet.AddMember("erreur", DonneJsonOctets(evenement.erreur, allocateur), allocateur);
    objet.AddMember("idSession", DonneJsonOctets(evenement.idSession, allocateur), allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::Vigimel>(ev::Vigimel const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::Vigimel>(allocateur);
    // Each field is reduced to true or false, so whatever detail it holds stays behind. All three
    // keys are always written, false included.
    objet.AddMember("erreurs", Valeur(static_cast<bool>(evenement.erreurs)), allocateur);
    objet.AddMember("pieceJointe", Valeur(static_cast<bool>(evenement.pieceJointe)), allocateur);
    objet.AddMember("emotions", Valeur(static_cast<bool>(evenement.emotions)), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::LanguePrincipale>(ev::LanguePrincipale const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::LanguePrincipale>(allocateur);
    auto const langue = static_cast<int32_t>(evenement.languePrincipale);
    // Only languages numbered 1 to 3 are sent. For any other value, 0 for example, the message
    // still goes out but holds nothing beyond its name.
    if (langue >= 1 && langue <= 3)
        objet.AddMember("languePrincipale", DonneJsonLangue(evenement.languePrincipale, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::StylesInfobulles>(ev::StylesInfobulles const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::StylesInfobulles>(allocateur);
    // The style sheet is sent as one text, even when it is empty.
    objet.AddMember("css", DonneJsonTexte(evenement.css, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::RechercheLinguistiqueAppliquee>(ev::RechercheLinguistiqueAppliquee const &evenement,
                                                           Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::RechercheLinguistiqueAppliquee>(allocateur);
    // Without a version the message still goes out, with its name alone: the event itself is the
    // news.
    if (evenement.versionRecherche)
        objet.AddMember("versionRecherche", DonneJsonTexte(*evenement.versionRecherche, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::NouveauTexteRecent>(ev::NouveauTexteRecent const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::NouveauTexteRecent>(allocateur);
    objet.AddMember("idSession", DonneJson(evenement.idSession, allocateur), allocateur);
    objet.AddMember("texte", DonneJsonTexte(evenement.texte, allocateur), allocateur);
    objet.AddMember("idNavigateur", DonneJson(evenement.idNavigateur, allocateur), allocateur);
    // The count is sent as the event gives it, beside the text and the two ids.
    objet.AddMember("nbTextesRecents", Valeur(evenement.nbTextesRecents), allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::MiseAJourTexte>(ev::MiseAJourTexte const &evenement, Allocateur &allocateur)
{
    // Uses the same session and text keys as the new recent text, but without the browser id and
    // the count.
    Valeur objet = DebutMessage<ev::MiseAJourTexte>(allocateur);
    objet.AddMember("idSession", DonneJson(evenement.idSession, allocateur), allocateur);
    objet.AddMember("texte", DonneJsonTexte(evenement.texte, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::ModificationDocument>(ev::ModificationDocument const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::ModificationDocument>(allocateur);
    // Changes are written in the order of the event's list. The lambda is needed to choose among
    // the DonneJson overloads.
    objet.AddMember("changements",
                    DonneJsonTableau(evenement.changements, allocateur,
                                     [](correcteur::async::Diff const &d, Allocateur &a) { return DonneJson(d, a); }),
                    allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::NouveauDecoupage>(ev::NouveauDecoupage const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::NouveauDecoupage>(allocateur);
    objet.AddMember("versionDocument", Valeur(evenement.versionDocument), allocateur);
    objet.AddMember("nouvellesPhrases",
                    DonneJsonTableau(evenement.nouvellesPhrases, allocateur,
                                     [](correcteur::async::PhraseAnnoncee const &p, Allocateur &a) {
                                         return DonneJson(p, a);
                                     }),
                    allocateur);
    // Removed sentences are given by id alone, while new ones are described in full above. Both
    // lists are written even when empty, so a reader can rely on the two keys.
    objet.AddMember("suppressionsPhrases", DonneJsonUuids(evenement.suppressionsPhrases, allocateur), allocateur);
    objet.AddMember("maLimiteCaracteresAtteinte", Valeur(evenement.maLimiteCaracteresAtteinte), allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::Normalisation>(ev::Normalisation const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::Normalisation>(allocateur);
    objet.AddMember("idPhrase", DonneJson(evenement.idPhrase, allocateur), allocateur);
    // No exclusion means no key. The preserved blank's index below depends instead on its
    // optional, so an index of 0 is written.
    if (!evenement.resultats.exclusions.empty())
        objet.AddMember("exclusions",
                        DonneJsonTableau(evenement.resultats.exclusions, allocateur,
                                         [](correcteur::analyse::Intervalle<char> const &i, Allocateur &a) {
                                             return DonneJson(i, a);
                                         }),
                        allocateur);
    if (evenement.resultats.indexBlancConservay)
        objet.AddMember("indexBlancConservay", Valeur(*evenement.resultats.indexBlancConservay), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::NouveauxMarqueurs>(ev::NouveauxMarqueurs const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::NouveauxMarqueurs>(allocateur);
    // The key repeats the name of the message, one level down: the first is the value of
    // "message", this one holds the array.
    objet.AddMember("nouveauxMarqueurs",
                    DonneJsonTableau(evenement.nouveauxMarqueurs, allocateur,
                                     [](correcteur::analyse::MarqueurAvecId const &m, Allocateur &a) {
                                         return DonneJson(m, a);
                                     }),
                    allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::SuppressionMarqueurs>(ev::SuppressionMarqueurs const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::SuppressionMarqueurs>(allocateur);
    // Unlike new markers, which come with interval and types, removed ones need only their ids.
    objet.AddMember("suppressionMarqueurs", DonneJsonUuids(evenement.marqueurs, allocateur), allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::MajAlertes>(ev::MajAlertes const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::MajAlertes>(allocateur);
    // Action 0 gives true and every other value gives false, so the meaning of the flag hangs on
    // the numbering of the action's enumeration.
    objet.AddMember("ignorer", Valeur(static_cast<int32_t>(evenement.action) == 0), allocateur);
    objet.AddMember("alertes",
                    DonneJsonTableau(evenement.alertes, allocateur,
                                     [](correcteur::async::RefDetectionAbsolue const &r, Allocateur &a) {
                                         return DonneJson(r, a);
                                     }),
                    allocateur);
    // DonneJsonMotIgnore has a name of its own, so it can be passed directly, without the lambda
    // the alerts above need. The key is dropped when there is no ignored word.
    if (!evenement.infoMotsIgnores.empty())
        objet.AddMember("infoMotsIgnores", DonneJsonTableau(evenement.infoMotsIgnores, allocateur, DonneJsonMotIgnore),
                        allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::MajStatistiquesTotaux>(ev::MajStatistiquesTotaux const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::MajStatistiquesTotaux>(allocateur);
    // The event is passed whole as the totals, so its fields end up nested under this key and not
    // beside "message".
    objet.AddMember("statistiquesTotaux", DonneJson(evenement, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::MajStatistiquesLangues>(ev::MajStatistiquesLangues const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::MajStatistiquesLangues>(allocateur);
    // The key is present even without usable shares; it then holds an empty object.
    objet.AddMember("statistiquesLangues", DonneJson(evenement, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::MajStatistiquesLisibilite>(ev::MajStatistiquesLisibilite const &evenement,
                                                      Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::MajStatistiquesLisibilite>(allocateur);
    // The indices go out as bare numbers with no label, so a reader knows each one by its position
    // alone and the order of the list must not change. The lambda takes an allocator only because
    // the array helper passes one; a number needs no memory.
    objet.AddMember(
        "indicesDeLisibilite",
        DonneJsonTableau(evenement.indicesDeLisibilite, allocateur, [](double d, Allocateur &) { return DonneJsonDouble(d); }),
        allocateur);
    return objet;
}

} // namespace correcteur::simple::json
