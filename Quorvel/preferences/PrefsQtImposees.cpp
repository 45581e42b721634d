/*
 * Works out which preference values are imposed from outside and pushes them into the settings
 * catalogue. Two sources feed it: machineVersion, looked up under a path that starts with the user
 * identifier, and ReseauIniQuorvel, which gives a state for each preference. The first source is
 * read on demand through DonneValeurImposee, so the settings themselves stay unchanged. The second
 * is written into the settings by AppliqueConfigurationReseau, whose flag separates a pass that
 * lays down starting values from one that writes the forced ones. The last method copies the
 * access settings from one catalogue to another.
 */
#include <QString>
#include <QStringList>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// Null as long as no catalogue instance exists, and also when its linguistic part is missing or is
// not a ReglagesLing. The callers here test for it and answer with a fallback.
ReglagesLing *ReglagesLingImposes()
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    return catalogue == nullptr ? nullptr : catalogue->DonneReglagesLing();
}

// The imposed value of a linguistic setting, else its current value.
template <class Acces>
bool BooleenImposeOuCourant(PrefsQt &prefs, Acces acces)
{
    // The accessor is a pointer to member, so one body serves all the boolean queries below. The
    // setting supplies both the key, joined with '/' as the imposed store expects, and the
    // fallback value. Without a catalogue or a setting there is no key to look up, and the answer
    // is false.
    ReglagesLing *ling = ReglagesLingImposes();
    Reglage const *reglage = ling == nullptr ? nullptr : (ling->*acces)();
    if (reglage == nullptr)
        return false;
    return prefs.DonneBooleenImpose(reglage->DonneCle(u'/'), reglage->ValeurBooleen());
}

// The engine's names of the external search engines, in their numbers' order.
int NumeroMoteurRechercheExterneReseau(UniChaine const &nom)
{
    // The position in this array is the number written into the setting: "Bing" gives 2.
    // Reordering the names would change the meaning of numbers already stored.
    static char16_t const *const kNoms[] = {u"Google", u"Yahoo!", u"Bing", u"DuckDuckGo"};
    for (int i = 0; i < 4; ++i)
        if (nom == UniChaine(kNoms[i]))
            return i;
    // An unknown name gives -1, which AppliqueConfigurationReseau takes as "leave the setting
    // alone".
    return -1;
}

// The explicit vector type selects the string list overload of MetsValeur.
void VideListeReglageReseau(Reglage *reglage) { reglage->MetsValeur(std::vector<UniChaine>()); }

} // namespace

// Common lookup for every imposed value. An invalid QVariant means that nothing is imposed, and
// the typed readers below rely on its type to notice this.
QVariant PrefsQt::DonneValeurImposee(UniChaine const &cle)
{
    // Values are filed per user: for user "u1" and key "a/b" the path is "u1/a/b". With no
    // identifier the path would start with a bare '/' and belong to nobody, so the lookup stops
    // first.
    QString const utilisateur = RoutinesGeneralesQt::DonneIdentifiantUtilisateur();
    if (utilisateur.isEmpty() || machineVersion == nullptr)
        return {};
    return machineVersion->Donne(UniChaine(utilisateur + QLatin1Char('/') + QString(cle)), QVariant(), true);
}

// Strict reading in three outcomes: true, false, or no usable value. Anything doubtful becomes
// nullopt, so that the caller's default applies instead of a guess.
std::optional<bool> PrefsQt::BooleenImpose(UniChaine const &cle)
{
    QVariant const valeur = DonneValeurImposee(cle);
    // The switch is on the stored type because QVariant::toBool is too lenient here: it would turn
    // the number 2 or the text "no" into true. Here both give nullopt, as does an absent value,
    // which falls into the default case.
    switch (valeur.typeId()) {
        case QMetaType::Bool: return valeur.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            qlonglong const n = valeur.toLongLong();
            if (n == 0 || n == 1)
                return n == 1;
            return std::nullopt;
        }
        case QMetaType::QString: {
            QString const texte = valeur.toString();
            // The comparison is exact, with no trimming and no change of case: "true" is accepted,
            // "True" is not.
            if (texte == QStringLiteral("1") || texte == QStringLiteral("true"))
                return true;
            if (texte == QStringLiteral("0") || texte == QStringLiteral("false"))
                return false;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

// A value that is present but unreadable is treated like an absent one, and defaut is returned in
// both cases.
bool PrefsQt::DonneBooleenImpose(UniChaine const &cle, bool defaut) { return BooleenImpose(cle).value_or(defaut); }

// This query and the similar ones below differ only in the accessor they pass. Each returns the
// imposed value if it is readable, else the value the catalogue holds now.
bool PrefsQt::DonneFiltrerContenuAdulteWikipediaImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneFiltrerContenuAdulteWikipedia);
}
// The filter level is read here as a boolean, although CopieReglagesControleDAcces copies it as an
// integer. An imposed 2 is therefore not understood, and the current setting answers.
bool PrefsQt::DonneFiltrageContenuDicosImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneNiveauFiltrage);
}
bool PrefsQt::DonneAccesRechercheWebImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::DonneAccesRechercheWeb); }
bool PrefsQt::DonneAccesWikipediaImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::DonneAccesWikipedia); }
bool PrefsQt::DonneAccesComplementGlobalImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneAccesComplementGlobal);
}
bool PrefsQt::DonneAccesMoteurCartesImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneAccesMoteurCartes);
}
bool PrefsQt::DonneMoteurGDTImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurGDT); }
bool PrefsQt::DonneMoteurTermiumImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurTermium); }
bool PrefsQt::DonneMoteurGoogleNgramsImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurGoogleNgrams); }
bool PrefsQt::DonneMoteurGoogleTrendsImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurGoogleTrends); }
bool PrefsQt::DonneMoteurUNTermImpose() { return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurUNTerm); }
bool PrefsQt::DonneMoteurAcademieMedecineImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurAcademieMedecine);
}
bool PrefsQt::DonneMoteurAcademiePharmacieImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::MoteurAcademiePharmacie);
}
// The sense is reversed compared with the access queries: true means that the audio is turned off.
bool PrefsQt::DonneDesactiverAudioDicoImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneDesactiverAudioDico);
}
bool PrefsQt::DonneDesactiverReformulationImpose()
{
    return BooleenImposeOuCourant(*this, &ReglagesLing::DonneDesactiverReformulation);
}

// Unlike the boolean queries, this one does not fall back on the current list. An empty result
// means that no setting, no imposed value or no text was found.
std::vector<UniChaine> PrefsQt::DonneListeImposee()
{
    std::vector<UniChaine> liste;
    ReglagesLing *ling = ReglagesLingImposes();
    Reglage const *reglage = ling == nullptr ? nullptr : ling->ComplementsUtilisateur();
    if (reglage == nullptr)
        return liste;
    QVariant const valeur = DonneValeurImposee(reglage->DonneCle(u'/'));
    if (valeur.typeId() != QMetaType::QString)
        return liste;
    // Empty parts are kept, so positions are preserved: "a;;b" gives three entries, the middle one
    // empty.
    for (QString const &partie : valeur.toString().split(QLatin1Char(';'), Qt::KeepEmptyParts))
        liste.emplace_back(partie);
    return liste;
}

// The second member tells whether the number was really imposed. AppliqueConfigurationReseau needs
// it to decide who has the last word on the engine, which the number alone could not tell.
std::pair<int, bool> PrefsQt::DonneMoteurRechercheExterneImposeEtEtat()
{
    ReglagesLing *ling = ReglagesLingImposes();
    Reglage const *reglage = ling == nullptr ? nullptr : ling->MoteurRechercheExterne();
    if (reglage == nullptr)
        return {0, false};
    QVariant const valeur = DonneValeurImposee(reglage->DonneCle(u'/'));
    bool lu = false;
    // Only integers and texts are converted. For other types lu keeps its initial false, and for a
    // text such as "abc" toInt sets it to false, so both end in the fallback below. The text "2"
    // gives {2, true}.
    int const n = valeur.typeId() == QMetaType::Int || valeur.typeId() == QMetaType::QString ? valeur.toInt(&lu) : 0;
    if (lu)
        return {n, true};
    return {reglage->ValeurEntier(), false};
}

// Drops the flag: the caller cannot tell an imposed number from the current one.
int PrefsQt::DonneMoteurRechercheExterneImpose() { return DonneMoteurRechercheExterneImposeEtEtat().first; }

// Imposed number of the map engine. The fallback is the fixed value 1 and not the setting's
// current value, in contrast to the search engine above.
int PrefsQt::DonneEntierImpose()
{
    ReglagesLing *ling = ReglagesLingImposes();
    Reglage const *reglage = ling == nullptr ? nullptr : ling->MoteurCartes();
    if (reglage == nullptr)
        return 1;
    QVariant const valeur = DonneValeurImposee(reglage->DonneCle(u'/'));
    bool lu = false;
    int const n = valeur.typeId() == QMetaType::Int || valeur.typeId() == QMetaType::QString ? valeur.toInt(&lu) : 0;
    return lu ? n : 1;
}

// Applies one network state to one setting, in two steps. Take a boolean whose state is
// eEtatForceActif: the first pass sets it to false, since it is not eEtatActifModifiable, and the
// second sets it to true. Both passes are thus needed for the right final value.
void PrefsQt::AppliqueEtatReseauIni(bool apresLecture, int preference, Reglage *reglage)
{
    ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false);
    if (reseau == nullptr || reglage == nullptr)
        return;
    ReseauIni::eEtat const etat = reseau->DonnePreference(static_cast<ReseauIniQuorvel::eTypPreference>(preference));
    // No directive leaves the setting exactly as it was, in both passes.
    if (etat == ReseauIni::eEtatAucuneDirective)
        return;
    // By the kind of value the setting holds (the user's complements are a
    // list shown by a custom panel).
    bool const booleen = dynamic_cast<ReglageDeTypeBooleen *>(reglage) != nullptr;
    // The kind decides which MetsValeur overload is called. A setting that is neither a boolean
    // nor a string list passes through unchanged.
    bool const liste = dynamic_cast<ReglageDeTypeListeDeChaines *>(reglage) != nullptr;
    // Starting values: a boolean becomes true only for eEtatActifModifiable, and a list is emptied
    // for any other state. Returning here keeps the forced rules for the second pass.
    if (!apresLecture) {
        if (booleen)
            reglage->MetsValeur(etat == ReseauIni::eEtatActifModifiable);
        else if (liste && etat != ReseauIni::eEtatActifModifiable)
            VideListeReglageReseau(reglage);
        return;
    }
    // Only the forced states are written after reading, so a value the user may modify survives. A
    // list forced active also keeps its contents, because there is nothing to fill it with.
    if (etat == ReseauIni::eEtatForceActif && booleen)
        reglage->MetsValeur(true);
    else if (etat == ReseauIni::eEtatForceInactif) {
        if (booleen)
            reglage->MetsValeur(false);
        else if (liste)
            VideListeReglageReseau(reglage);
    }
}

// Applies the whole network configuration for one pass. It does nothing without a catalogue or a
// network configuration.
void PrefsQt::AppliqueConfigurationReseau(bool apresLecture)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false);
    if (catalogue == nullptr || reseau == nullptr)
        return;
    // The proxy is written in the first pass only, so that values read afterwards can replace it.
    // The port starts at -1, the same number as the catalogue's default. This comes before the
    // test on the linguistic settings, since the proxy does not depend on them.
    if (!apresLecture) {
        eTypeDetectionProxy type{};
        UniChaine adresse;
        int port = -1;
        if (reseau->DonnePreferenceProxy(type, adresse, port)) {
            catalogue->MetsTypeProxy(static_cast<int>(type));
            catalogue->MetsAdresseProxy(adresse);
            catalogue->MetsPortProxy(port);
        }
    }
    ReglagesLing *ling = catalogue->DonneReglagesLing();
    if (ling == nullptr)
        return;
    using R = ReseauIniQuorvel;
    // Accessors may return null here, because AppliqueEtatReseauIni skips a null setting. The
    // preference travels as an int and is cast back to its enumeration there.
    std::pair<int, Reglage *> const paires[] = {
        {R::eCtrlFiltreContenuWikipedia, ling->DonneFiltrerContenuAdulteWikipedia()},
        {R::eCtrlFiltreContenuDicosQuorvel, ling->DonneNiveauFiltrage()},
        {R::eComplementGlobalAcces, ling->DonneAccesComplementGlobal()},
        {R::eComplementWikipediaAcces, ling->DonneAccesWikipedia()},
        {R::eComplementMoteurCartesAcces, ling->DonneAccesMoteurCartes()},
        {R::eComplementAutreAcces, ling->ComplementsUtilisateur()},
        {R::eComplementGDTAcces, ling->MoteurGDT()},
        {R::eComplementTermiumAcces, ling->MoteurTermium()},
        {R::eComplementGoogleNgramsAcces, ling->MoteurGoogleNgrams()},
        {R::eComplementGoogleTrendsAcces, ling->MoteurGoogleTrends()},
        {R::eComplementUNTermAcces, ling->MoteurUNTerm()},
        {R::eComplementAcademieMedecineAcces, ling->MoteurAcademieMedecine()},
        {R::eComplementAcademiePharmacieAcces, ling->MoteurAcademiePharmacie()},
        {R::eComplementMoteurRechercheAcces, ling->DonneAccesRechercheWeb()},
    };
    for (auto const &[preference, reglage] : paires)
        AppliqueEtatReseauIni(apresLecture, preference, reglage);
    // Kept out of the table because the setting is the negation of the preference: pronunciation
    // forced active stores false in the audio setting, and any other forced state stores true.
    // States that are not forced write nothing.
    ReseauIni::eEtat const prononciation = reseau->DonnePreference(R::ePermettrePrononciation);
    if (ReseauIni::EtatForcay(prononciation))
        if (Reglage *audio = ling->DonneDesactiverAudioDico())
            audio->MetsValeur(prononciation != ReseauIni::eEtatForceActif);
    // Settles precedence for the engine number. If the network does not force web search and a
    // number is imposed for this user, that number stands. If the network forces it, the engine
    // named there is applied below.
    ReseauIni::eEtat const recherche = reseau->DonnePreference(R::eComplementMoteurRechercheAcces);
    if (!ReseauIni::EtatForcay(recherche) && DonneMoteurRechercheExterneImposeEtEtat().second)
        return;
    bool present = false;
    UniChaine const nom = reseau->DonneMoteurRechercheExterne(present);
    // A missing name and an unknown one both give -1, so the setting keeps its number.
    // "DuckDuckGo" gives 3.
    int const numero = present ? NumeroMoteurRechercheExterneReseau(nom) : -1;
    if (numero >= 0)
        if (Reglage *moteur = ling->MoteurRechercheExterne())
            moteur->MetsValeur(numero);
}

// Copies value by value between two catalogues, leaving their setting objects in place. Without
// linguistic settings on both sides it returns early, and the engine's preferences are not touched
// either.
void PrefsQt::CopieReglagesControleDAcces(ReglagesQuorvel const &source, ReglagesQuorvel &destination)
{
    ReglagesLing const *de = source.DonneReglagesLing();
    ReglagesLing *vers = destination.DonneReglagesLing();
    if (de == nullptr || vers == nullptr)
        return;
    // Either side may lack a setting. The pair is then skipped and the destination keeps its
    // value.
    auto const copieBooleen = [](Reglage const *a, Reglage *b) {
        if (a != nullptr && b != nullptr)
            b->MetsValeur(a->ValeurBooleen());
    };
    // Needed for the values that are numbers: through the boolean copy, engine 2 would lose its
    // identity and become merely true.
    auto const copieEntier = [](Reglage const *a, Reglage *b) {
        if (a != nullptr && b != nullptr)
            b->MetsValeur(a->ValeurEntier());
    };
    copieBooleen(de->DonneAccesWikipedia(), vers->DonneAccesWikipedia());
    copieBooleen(de->DonneAccesRechercheWeb(), vers->DonneAccesRechercheWeb());
    if (Reglage const *a = de->ComplementsUtilisateur(); a != nullptr) {
        Reglage *b = vers->ComplementsUtilisateur();
        // Both catalogues may reach the same object, in which case there is nothing to copy.
        // Otherwise the strings go one by one into a vector, because the list type that is read is
        // not the type MetsValeur receives. An empty source list empties the destination.
        if (b != nullptr && b != a) {
            nbk::ListeT<UniChaine> const chaines = a->ValeurListeDeChaines();
            std::vector<UniChaine> copie;
            for (uint64_t i = 0; i < chaines.Taille(); ++i)
                copie.push_back(chaines[i]);
            b->MetsValeur(copie);
        }
    }
    copieBooleen(de->DonneFiltrerContenuAdulteWikipedia(), vers->DonneFiltrerContenuAdulteWikipedia());
    copieEntier(de->DonneNiveauFiltrage(), vers->DonneNiveauFiltrage());
    copieBooleen(de->DonneDesactiverAudioDico(), vers->DonneDesactiverAudioDico());
    copieBooleen(de->DonneDesactiverReformulation(), vers->DonneDesactiverReformulation());
    copieBooleen(de->MoteurGDT(), vers->MoteurGDT());
    copieEntier(de->MoteurRechercheExterne(), vers->MoteurRechercheExterne());
    copieBooleen(de->MoteurTermium(), vers->MoteurTermium());
    copieBooleen(de->MoteurGoogleNgrams(), vers->MoteurGoogleNgrams());
    copieBooleen(de->MoteurGoogleTrends(), vers->MoteurGoogleTrends());
    copieBooleen(de->MoteurUNTerm(), vers->MoteurUNTerm());
    copieBooleen(de->MoteurAcademieMedecine(), vers->MoteurAcademieMedecine());
    copieBooleen(de->MoteurAcademiePharmacie(), vers->MoteurAcademiePharmacie());
    copieBooleen(de->DonneAccesMoteurCartes(), vers->DonneAccesMoteurCartes());
    // The machine configuration receives these through the padlock's writer;
    // here the engine gets the monolingual engines.
    std::map<UniChaine, bool> moteurs;
    // Keyed by the last token of each setting's key. If two engines ended in the same token, the
    // later one would win.
    for (Reglage const *moteur : de->DonneMoteursRechercheMonolingue())
        if (moteur != nullptr)
            moteurs[moteur->DonneDernierJetonCle()] = moteur->ValeurBooleen();
    if (PrefsLingPub *prefs = DonnePrefsPerso())
        prefs->MetsMoteursDeRechercheMonolingues(moteurs);
}
