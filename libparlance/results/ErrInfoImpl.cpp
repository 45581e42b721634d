/*
 * Builds detection records in an arena and turns their stored strings into titles, link attributes
 * and marked-up texts. The constructors settle which strings are null and which are empty, and the
 * later queries rest on that difference. The personal flag then steers the display methods: a
 * personal alert answers from its own strings, another detection falls back on the module's
 * virtual operations. The link parameters are one blank-separated string with two layouts, alert
 * and dictionary entry, so the constructor that joins them and the methods that split them must
 * change together. The copy constructor and MemRequise form a similar pair.
 */
#include "libparlance/results/ErrInfoImpl.h"

#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/text/ListesExplication.h"
#include "libparlance/types/JetonsPhrase.h"

ErrInfo::~ErrInfo() = default;

// Gives at most one proposal. A deletion has a suggestion, but an empty one, so it yields an empty
// list just as a missing suggestion does.
std::vector<nbk::ChaineN> ErrInfo::DonnePropositions() const
{
    std::vector<nbk::ChaineN> propositions;
    if (std::optional<nbk::ChaineN> s = DonneSuggestion(); s && !s->EstVide())
        propositions.push_back(std::move(*s));
    return propositions;
}

namespace {

// The separator of the link parameters; the readers below split on the same character.
nbk::ChaineN const kEspace(u" ");

// Text from outside (user or imported dictionaries) made safe inside markup and
// attribute values.
nbk::ChaineN Echappe(nbk::ChaineN texte)
{
    texte.EncodeCaracteresReservesHTML();
    return texte;
}

// A copy in the arena that keeps "none" apart from the empty text.
char const *Copie(Tas *tas, char const *texte)
{
    return texte == nullptr ? nullptr : tas->MetsChaine(texte);
}

// Unlike Copie, turns an empty text into null, so that an empty explanation is stored as "none".
char const *PlaceSiNonVide(Tas *tas, nbk::ChaineN const &texte)
{
    return texte.EstVide() || tas == nullptr ? nullptr : tas->MetsChaine(texte);
}

std::vector<nbk::ChaineN> Morceaux(nbk::ChaineN const &texte)
{
    return nbk::JetoniseurChaineN::Jetonise(texte, u' ', true);
}

// A missing piece reads as empty, so a short parameter string gives empty attributes instead of an
// access past the end.
nbk::ChaineN Morceau(std::vector<nbk::ChaineN> const &morceaux, std::size_t i)
{
    return i < morceaux.size() ? morceaux[i] : nbk::ChaineN();
}

} // namespace

// Null strings stay null in the copy, which keeps "no suggestion" distinct from a deletion. A
// string field added to the class must be copied here and counted in MemRequise; a plain pointer
// copy would still point into the source's arena.
ErrInfoImpl::ErrInfoImpl(ErrInfoImpl const &source, Tas *tas)
    : ErrInfo(source), ObjetSysto(source),
      correction(source.correction == nullptr ? nullptr : source.correction->Clone(tas)),
      explication(Copie(tas, source.explication)), titreExplication(Copie(tas, source.titreExplication)),
      suggestion(Copie(tas, source.suggestion)), paramsLien(Copie(tas, source.paramsLien)),
      reglage(source.reglage), article(source.article), regroupement(source.regroupement), code(source.code),
      certitude(source.certitude), indexDetectMult(source.indexDetectMult), typeDetection(source.typeDetection),
      drapeaux(source.drapeaux)
{
}

// The pointer is kept even when it designates an empty string, whereas the arena constructors
// store null for an empty explanation; EstEgale tells the two apart.
ErrInfoImpl::ErrInfoImpl(uint16_t code, typCertitude certitude, char const *explication, IdArticle article,
                         IdReglage reglage)
    : explication(explication), reglage(reglage), article(article), code(code), certitude(certitude)
{
}

ErrInfoImpl::ErrInfoImpl(Tas *tas, uint16_t code, typCertitude certitude, nbk::ChaineN const &explication,
                         IdArticle article, uint16_t indexDetectMult, IdReglage reglage,
                         TypeSuggestion const &suggestion)
    : reglage(reglage), article(article), code(code), certitude(certitude), indexDetectMult(indexDetectMult)
{
    // The cleaning works in place, hence the local copy of the const parameter. Emptiness is
    // tested after it, so a text that the cleaning empties is stored as null.
    nbk::ChaineN propre = explication;
    chaineling::NormaliseMsgExplication(propre);
    this->explication = PlaceSiNonVide(tas, propre);
    // A deletion is stored as "" and no suggestion leaves the pointer null: TypeSuggestion(true)
    // makes EstSuppression true, while a TypeSuggestion built from an empty text makes ASuggestion
    // false. The arena is used without a test here, so it must not be null when there is a
    // suggestion.
    if (suggestion.ASuggestion())
        this->suggestion = tas->MetsChaine(suggestion.EstSuppression() ? nbk::ChaineN() : suggestion.PreteSuggestion());
}

ErrInfoImpl::ErrInfoImpl(Tas *tas, uint16_t code, typCertitude certitude, nbk::ChaineN const &explication,
                         IdArticle article, uint16_t indexDetectMult, TypeSuggestion const &suggestion,
                         IdPrisme regroupement, IdReglage reglage, AttributsGen<uint16_t> const &drapeaux,
                         UniChaine const &fragment, UniChaine const &idMot, UniChaine const &idMotFlexion,
                         std::shared_ptr<AlertePerso> const &alerte, uint16_t typeDetection)
    : reglage(reglage), article(article), regroupement(regroupement), code(code), certitude(certitude),
      indexDetectMult(indexDetectMult), typeDetection(typeDetection), drapeaux(drapeaux)
{
    // Done before the alert is examined, because the personal branch returns early and needs its
    // suggestion too.
    if (suggestion.ASuggestion())
        this->suggestion = tas->MetsChaine(suggestion.EstSuppression() ? nbk::ChaineN() : suggestion.PreteSuggestion());
    if (alerte) {
        this->explication = PlaceSiNonVide(tas, explication);
        // Only the article number is replaced; the language given by the caller stays.
        this->article.noArticle = ArborescenceGuide::LienDicoAlertesPerso();
        this->paramsLien = tas->MetsChaine(alerte->DonneIdUnique() + kEspace + alerte->DonneIdentDico());
        this->titreExplication = tas->MetsChaine(alerte->DonneTitre());
        // Added to the caller's flags, not put in their place. This bit later tells which layout
        // paramsLien has.
        this->drapeaux.Ajoute(kDrapeauPerso);
        if (alerte->EstCorrectionDApostrophe())
            this->drapeaux.Ajoute(kDrapeauNePasAjusterApostrophe);
        return;
    }
    nbk::ChaineN propre = explication;
    chaineling::NormaliseMsgExplication(propre);
    this->explication = PlaceSiNonVide(tas, propre);
    // With an empty fragment paramsLien stays null, and DonneParamsLienDico then writes the
    // language instead of the word identifiers.
    if (!fragment.EstVide())
        this->paramsLien = tas->MetsChaine(T(fragment) + kEspace + T(idMot) +
                                           kEspace + T(idMotFlexion));
}

ErrInfoImpl::~ErrInfoImpl() = default;

// Null and "" both come out empty, so a caller that must tell them apart tests the pointer first.
nbk::ChaineN ErrInfoImpl::Texte(char const *texte)
{
    return texte == nullptr ? nbk::ChaineN() : nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8);
}

bool ErrInfoImpl::SontPointeursChainesEgaux(char const *a, char const *b)
{
    // A string_view cannot be built from a null pointer, so nulls are settled first; a == b is
    // then true only if both are null.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::string_view(a) == std::string_view(b);
}

void ErrInfoImpl::MetsDrapeau(uint16_t bit, bool oui)
{
    drapeaux.Mets(bit, oui);
}

// The flag records that a type was set, which keeps an explicit type 0 distinct from the initial
// 0.
void ErrInfoImpl::MetsIDTypeDeDetection(uint16_t type)
{
    typeDetection = type;
    drapeaux.Ajoute(kDrapeauTypeDeDetection);
}

// Clearing the flag does not remove the mark from an uncertain detection; either condition is
// enough.
bool ErrInfoImpl::AffichePointDInterrogation() const
{
    return certitude == kCertitudeIncertaine || Drapeau(kDrapeauPointDInterrogation);
}

bool ErrInfoImpl::CertitudeInferieureOuEgale(ErrInfo const &autre) const
{
    // Relies on the numeric order of the typCertitude values.
    return certitude <= autre.DonneCertitude();
}

// Defined here because the conversion to the base class needs the complete CorrectionImpl, which
// the header only declares.
Correction *ErrInfoImpl::DonneCorrection() const
{
    return correction;
}

std::optional<nbk::ChaineN> ErrInfoImpl::DonneSuggestion() const
{
    if (suggestion == nullptr)
        return std::nullopt;
    return Texte(suggestion);
}

nbk::ChaineN ErrInfoImpl::Explication() const
{
    return Texte(explication);
}

// A personal alert keeps its own title even when that is empty; the module's title replaces a null
// or empty one only for other detections.
nbk::ChaineN ErrInfoImpl::TitreExplication(IdPrisme prisme) const
{
    if (!EstPerso() && (titreExplication == nullptr || titreExplication[0] == '\0'))
        return TitreExplicationModule(prisme);
    return Texte(titreExplication);
}

nbk::ChaineN ErrInfoImpl::Apostille(IdPrisme prisme) const
{
    if (ASuggestionNonVide())
        return Texte(suggestion);
    // The call without a prism loses nothing, since a personal title does not depend on it.
    if (EstPerso())
        return TitreExplication();
    return ApostilleModule(prisme);
}

nbk::ChaineN ErrInfoImpl::DonneSuggestionPourAffichage(nbk::ChaineN const &texte) const
{
    nbk::ChaineN affiche(u"<proposition>");
    // Only the text is escaped, before it joins the tags; escaping the assembled string would
    // destroy the markup.
    affiche.AjouteFin(Echappe(texte));
    affiche.AjouteFin(u"</proposition>");
    FormateTexteAffiche(affiche);
    return affiche;
}

nbk::ChaineN ErrInfoImpl::DonneApostillePourAffichage(IdPrisme prisme) const
{
    if (ASuggestionNonVide())
        return DonneSuggestionPourAffichage(Texte(suggestion));
    // A personal alert's title is the user's own (or an imported dictionary's)
    // text: it is escaped before it enters the markup; the module's apostilles
    // are its own markup.
    nbk::ChaineN apostille = EstPerso() ? Echappe(TitreExplication()) : ApostilleModule(prisme);
    // The formatting runs before the enclosing tags are added, whereas
    // DonneSuggestionPourAffichage formats the text with its tags.
    FormateTexteAffiche(apostille);
    nbk::ChaineN affiche(u"<superbref>");
    affiche.AjouteFin(apostille);
    affiche.AjouteFin(u"</superbref>");
    return affiche;
}

nbk::ChaineN ErrInfoImpl::DonneExplicationPourListe(IdPrisme prisme) const
{
    // A personal deletion has an empty suggestion, so it does not stop here and is listed by its
    // title.
    if (EstPerso() && ASuggestionNonVide())
        return Texte(suggestion);
    nbk::ChaineN titre = TitreExplication(prisme);
    FormateTexteAffiche(titre);
    return titre;
}

bool ErrInfoImpl::AlerteAvecParams(nbk::ChaineN &identAlerte, nbk::ChaineN &identDico) const
{
    // On false the two output texts are left as the caller passed them.
    if (!EstPerso() || paramsLien == nullptr)
        return false;
    // The alert's identifier has no blank; the dictionary's may have some, so
    // only the first blank separates the two.
    nbk::ChaineN const texte = Texte(paramsLien);
    // This is a view into texte, which must stay alive until both parts have been copied.
    std::u16string_view const params = texte.Prete();
    std::size_t const blanc = params.find(u' ');
    // For "a12 Mon dico" the blank is at 3, giving "a12" and "Mon dico". Without a blank, the
    // whole string is the alert's identifier and the dictionary's is empty.
    identAlerte = nbk::ChaineN(params.substr(0, blanc));
    identDico = blanc == std::u16string_view::npos ? nbk::ChaineN() : nbk::ChaineN(params.substr(blanc + 1));
    return true;
}

void ErrInfoImpl::DonneParamsLienAlertePerso(nbk::ChaineN &identAlerte, nbk::ChaineN &identDico) const
{
    AlerteAvecParams(identAlerte, identDico);
}

nbk::ChaineN ErrInfoImpl::DonneParamsLienAlertePerso() const
{
    nbk::ChaineN identAlerte, identDico;
    AlerteAvecParams(identAlerte, identDico);
    // Covers both a detection without alert parameters and an empty identifier.
    if (identAlerte.EstVide())
        return nbk::ChaineN();
    nbk::ChaineN params(u"identAlerte=\"");
    params.AjouteFin(Echappe(identAlerte));
    params.AjouteFin(u"\" identDico=\"");
    params.AjouteFin(Echappe(identDico));
    params.AjouteFin(u"\"");
    return params;
}

nbk::ChaineN ErrInfoImpl::DonneParamsLienDico() const
{
    nbk::ChaineN const ouvrage = Echappe(ArborescenceGuide::NomOuvrageSelonLienDico(article.noArticle));
    nbk::ChaineN params;
    if (paramsLien != nullptr) {
        // Stored parameters "f 12 34" give fragment "f", idMot "12" and idMotFlexion "34".
        std::vector<nbk::ChaineN> const morceaux = Morceaux(Texte(paramsLien));
        params.AjouteFin(u"fragment=\"").AjouteFin(Echappe(Morceau(morceaux, 0)));
        params.AjouteFin(u"\" idMot=\"").AjouteFin(Echappe(Morceau(morceaux, 1)));
        params.AjouteFin(u"\" idMotFlexion=\"").AjouteFin(Echappe(Morceau(morceaux, 2)));
    } else {
        params.AjouteFin(u"langue=\"").AjouteFin(T(NomLangue::CodeISO(DonneLangue())));
    }
    // The leading quotation mark closes the last attribute opened in either branch above.
    params.AjouteFin(u"\" ouvrage=\"").AjouteFin(ouvrage).AjouteFin(u"\"");
    return params;
}

IdPrisme ErrInfoImpl::DonneRegroupementErreurAfficheeCommeAlerte() const
{
    // The common table's filters; a module's filters are reached through the
    // prism tree, which resolves module identifiers.
    if (regroupement.DonneTable() != IdPrisme::kIdPrismeCommun || regroupement.DonneNumero() == 0 ||
        regroupement.DonneNumero() >= kNbFiltresCommuns)
        return IdPrisme();
    // The test above keeps the number between 1 and kNbFiltresCommuns - 1, so the table index
    // stays in range.
    return IdPrisme(donneesFiltres[regroupement.DonneNumero()].DonneFiltreLie());
}

namespace {

// A detection without a valid setting, or whose setting the context does not find, counts as
// active; only a setting that is found can switch it off.
bool EstActiveSelon(IdReglage reglage, ContextePerso const &contexte, bool reglagesLinguistiques)
{
    if (!reglage.EstValide())
        return true;
    Reglage const *r = contexte.DonneReglagesLinguistiques().DonneReglage(reglage);
    return r == nullptr || r->OnAfficheDetection(reglagesLinguistiques);
}

} // namespace

bool ErrInfoImpl::EstActiveSelonReglagesLinguistiques(ContextePerso const &contexte) const
{
    return EstActiveSelon(reglage, contexte, true);
}

bool ErrInfoImpl::EstActiveSelonOptionsSimplifiees(ContextePerso const &contexte) const
{
    return EstActiveSelon(reglage, contexte, false);
}

bool ErrInfoImpl::MemeApostille(ErrInfo const &autre, IdPrisme prisme) const
{
    // A record that is not an ErrInfoImpl never matches. The comparison uses the plain apostilles,
    // before escaping and formatting.
    auto const *autreImpl = dynamic_cast<ErrInfoImpl const *>(&autre);
    return autreImpl != nullptr && Apostille(prisme) == autreImpl->Apostille(prisme);
}

bool ErrInfoImpl::EstEgale(ErrInfoImpl const &autre, bool drapeau) const
{
    // The detection type is not compared, but its flag bit is: a record that went through
    // MetsIDTypeDeDetection can differ from one that did not.
    if (code != autre.code || article.langue != autre.article.langue ||
        article.noArticle != autre.article.noArticle || regroupement != autre.regroupement ||
        reglage != autre.reglage || certitude != autre.certitude || indexDetectMult != autre.indexDetectMult ||
        drapeaux.DonneValeur() != autre.drapeaux.DonneValeur())
        return false;
    if (!SontPointeursChainesEgaux(explication, autre.explication) ||
        !SontPointeursChainesEgaux(titreExplication, autre.titreExplication) ||
        !SontPointeursChainesEgaux(suggestion, autre.suggestion) ||
        !SontPointeursChainesEgaux(paramsLien, autre.paramsLien))
        return false;
    // If either correction is missing, the records are equal only when both are.
    if (correction == nullptr || autre.correction == nullptr)
        return correction == autre.correction;
    return correction->EstEgale(*autre.correction, drapeau);
}

uint64_t ErrInfoImpl::MemRequise() const
{
    // Each term answers an allocation made when the record is cloned: the correction, the four
    // strings and the object itself.
    return (correction == nullptr ? 0 : correction->MemRequise()) + Tas::MemRequisePourChaine(explication) +
           Tas::MemRequisePourChaine(titreExplication) + Tas::MemRequisePourChaine(suggestion) +
           Tas::MemRequisePourChaine(paramsLien) + Tas::AjusteTaille(sizeof(ErrInfoImpl));
}

void ErrInfoImpl::EtendsSuggestion(int a, int b, int c, int d, JetonsPhrase const *phrase, Tas *tas)
{
    // Never narrows a suggestion. A deletion does pass this test, and becomes a replacement when
    // neighbouring text is joined to it.
    if (suggestion == nullptr || (c >= a && d <= b))
        return;
    nbk::ChaineN const actuelle = Texte(suggestion);
    nbk::ChaineN texte;
    if (c < a) {
        // The token ranges exclude their end, but this call takes the last token included. With a
        // = 3, b = 4, c = 2 and d = 5, the prefix is token 2 and the suffix below is token 4.
        nbk::ChaineN prefixe = phrase->DonneGraphieOrigDeA(c, a - 1, false, true);
        nbk::ChaineN const &source = phrase->DonneTexteOrigAnalyse();
        // The position is checked against the source's length before the character there is read.
        std::size_t const debutA = phrase->PosDansTexteOrigAnalyse(a);
        // "l'" before "arbre" keeps the words apart when the suggestion itself
        // no longer begins with the apostrophe.
        if ((prefixe.EstVide() || !UniCaractere::EstBlanc(prefixe.DernierCar())) && debutA < source.Longueur() &&
            UniCaractere::EstApostrophe(source[debutA]) &&
            (actuelle.EstVide() || !UniCaractere::EstApostrophe(actuelle.PremierCar())))
            prefixe.AjouteFin(u' ');
        texte = prefixe;
    }
    texte.AjouteFin(actuelle);
    // Token b is the first one that the suggestion did not cover; when d <= b nothing is added on
    // this side.
    if (d > b)
        texte.AjouteFin(phrase->DonneGraphieOrigDeA(b, d - 1, true, false));
    // The pointer moves to the new string; the former one is not freed here, and the correction is
    // left unchanged.
    suggestion = tas->MetsChaine(texte);
}
