/*
 * Turns a Filtre record into what is shown for it: short and full titles, occurrence labels,
 * explanations, guide links, and the rules for percentages, languages and lists. The methods are
 * const and read the record's own fields, its parent and shared tables, so they need no call order
 * among themselves. The table of the prism's id often decides who answers: a common prism is
 * served from the tables here or by the loaded modules, a French or English one by its own module
 * or its own article. Texts travel as localisable identifiers and are translated only where a
 * ContextePerso is at hand.
 */
#include "libparlance/prisms/TextesFiltres.h"

#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// The common explanations, entry n at index n - 1 (entry 0 is none). Each is the
// French message identifier of the domain "Ling", without context; the inline
// tags <i> and </i> are part of the text.
constexpr std::string_view kExplications[kNbExplicationsCommunes - 1] = {
    "Souligne les erreurs et alertes linguistiques relevées, selon les réglages choisis.",
    "Souligne les erreurs et alertes typographiques relevées, selon les réglages choisis.",
    "Surligne les éléments stylistiques du texte, selon les réglages choisis.",
    "Souligne toutes les erreurs et alertes, à la fois linguistiques et typographiques, relevées par le correcteur, selon les réglages choisis.",
    "Pour une vérification plus ciblée des détections, les filtres de regroupements surlignent toutes les erreurs ou toutes les alertes d’une même classe ou d’une même sous-classe.",
    "Doublecliquez sur un mot pour appliquer la correction proposée.",
    "Doublecliquez pour uniformiser les mots écrits de plusieurs façons.",
    "Ajoutez les mots inconnus d’Quorvel à un dictionnaire personnel.",
    "Relisez bien la phrase et sa ponctuation; soupesez les corrections proposées, elles pourraient être inexactes.",
    "Soupesez la ou les corrections proposées selon le sens désiré.",
    "Vérifiez les erreurs potentielles selon le sens désiré.",
    "Doublecliquez pour appliquer les corrections proposées selon les divers réglages de typographie.",
    "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau « Général ».",
    "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau « Espaces ».",
    "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau « Conventions ».",
    "Surligne les caractéristiques pragmatiques, sémantiques et logiques du texte, permettant d’en vérifier l’exactitude.",
    "Détermine si le texte entre guillemets est considéré ou non pour ce filtre.",
    "Révisez les paramètres réels du texte : qui, quand, où et combien. Vérifiez que tous ces paramètres correspondent bien à la réalité et à votre intention.",
    "Vérifiez tout ce qui concerne les protagonistes du texte.",
    "Révisez les quantités, monétaires et autres.",
    "Révisez les éléments temporels.",
    "Révisez les coordonnées et les mentions de lieux.",
    "Vérifiez la justesse des pronoms qui font référence aux interlocuteurs ou aux interlocutrices (« je », « tu », « nous », « vous »). Selon la nature du texte (personnel, scientifique, commercial, etc.), certaines règles doivent être respectées. Consultez les guides au besoin.",
    "Vérifiez la justesse des pronoms qui font référence à des éléments internes au texte (« elle », « sien », « ceux-ci »).",
    "Les filtres de logique illustrent les éléments qui construisent la logique du discours. À vous d’évaluer s’ils la servent bien.",
    "Les charnières illustrent la logique qui s’articule d’une idée à l’autre. Il ne faut ni les rationner ni en abuser. Vérifiez si les mots surlignés illustrent bien cette logique.",
    "Ne pas abuser des négatives n’est pas le seul précepte pour qui ne veut pas mal paraitre, mais ce n’en est pas moins pas le moindre.",
    "Révisez les citations. Sont-elles justes? Suffisantes? Bien réparties? Trop nombreuses? Trop longues?",
    "Les parenthèses insèrent une précision accessoire au propos principal. Il vaut mieux ne pas en abuser. Si la précision est importante, on peut l’intégrer au propos, par exemple à l’aide de virgules.",
    "Les incises rythment les citations. D’une incise à l’autre, il faut illustrer la progression dans le discours de la personne citée (« dit-il », « reprit-il »…).",
    "Le filtre de répétitions localise toutes les répétitions potentielles dans le texte.",
    "Répéter peut être utile pour insister ou pour rester précis. Mais répéter sans raison alourdit le texte et donne une impression de bégaiement. On peut l’éviter par l’emploi de pronoms ou de synonymes, ou encore en reformulant.",
    "Les filtres de tournures pointent les constructions qui, mal employées ou surutilisées, peuvent alourdir le texte.",
    "Les constructions passives sont légitimes dans bien des contextes, mais, souvent, une reformulation avec une tournure active équivalente peut insuffler plus de dynamisme à la phrase. Voyez les options au bas de la liste pour moduler les résultats.",
    "Une construction impersonnelle peut être utile, par exemple pour tempérer un impératif, mais reformuler avec une voix personnelle peut parfois insuffler plus de dynamisme à la phrase. Voyez les options au bas de la liste pour moduler les résultats.",
    "Les compléments du nom au participe présent sont souvent perçus comme lourds. Une reformulation avec un adjectif, une relative ou autre pourrait insuffler plus de dynamisme à la phrase (ex. : <i>un café provenant du Brésil</i> → <i>un café brésilien, du Brésil</i>).",
    "Les constructions infinitives où une expression adverbiale est intercalée entre la particule <i>to</i> et le verbe (ex. : <i>to vociferously deny</i>) sont souvent utiles et justifiées, mais certaines règles de style suggèrent de les éviter dans les contextes formels.",
    "Les prépositions détachées sont les prépositions placées après leur régime. Bien qu’elles soient d’un usage courant et normal en anglais, elles sont parfois jugées inélégantes dans certains contextes.",
    "Les phrases qui combinent plusieurs éléments de négation pourraient être lourdes ou difficiles à interpréter. Vérifiez que ces combinaisons ne nuisent ni au style ni au sens.",
    "Les phrases sans verbe principal peuvent créer par staccato un effet de rythme ou d’ellipse percutant. Mais elles peuvent aussi briser le flot de la lecture. Qui ne coule plus. Aussi bien. À employer avec discernement. Voyez les options au bas de la liste pour moduler les résultats.",
    "Certaines expressions, bien que grammaticalement correctes, peuvent parfois être raccourcies ou simplifiées. Évaluez la pertinence de simplifier les expressions surlignées en les remplaçant par les formulations suggérées.",
    "L’emploi récurrent de temps composés peut alourdir le texte ou le rendre plus difficile à interpréter. Évaluez la pertinence de remplacer les passages surlignés par les simplifications proposées.",
    "L’emploi du futur proche peut alourdir le texte ou le rendre plus difficile à interpréter. Évaluez la pertinence de remplacer les passages surlignés par les simplifications proposées.",
    "La répétition successive d’adverbes en -ment alourdit les textes. Une reformulation peut parfois insuffler plus de dynamisme à la phrase.",
    "La répétition successive de compléments en début de phrase alourdit les textes. Une reformulation peut parfois insuffler plus de dynamisme à la phrase.",
    "La répétition successive de tournures syntaxiques identiques alourdit les textes. Une reformulation peut parfois insuffler plus de dynamisme à la phrase.",
    "Surligne les phrases présentes plusieurs fois dans le texte.",
    "La répétition successive d’adverbes en -ly alourdit les textes. Une reformulation peut parfois insuffler plus de dynamisme à la phrase.",
    "Les filtres de vocabulaire mettent en lumière certains mots du texte en vue d’une possible reformulation.",
    "Surligne les associations de mots dont les sens sont répétitifs, et qu’on évite généralement à l’écrit (ex. : <i>un don gratuit</i>).",
    "Surligne les mots ou expressions dont l’usage est limité à une région particulière, selon les réglages choisis. Assurez-vous que votre lectorat connait ces mots et leur sens. En cas de doute, reformulez. Consultez au besoin les synonymes pour des suggestions.",
    "Surligne les mots ou expressions relevant d’un niveau de langue particulier, selon les réglages choisis. Assurez-vous que ce registre convient ici.",
    "Surligne les mots ou expressions pouvant être inconvenants (par une connotation sexuelle, grossière, etc.), selon les réglages choisis. Assurez-vous que leur emploi est justifié.",
    "Surligne les mots ou expressions pouvant être offensants (ex. <i>flicard</i> ou <i>poulet</i> pour <i>policier</i>), selon les réglages choisis. Assurez-vous que leur emploi est justifié.",
    "Évaluez si vous pouvez remplacer les verbes surlignés par des verbes ou expressions plus riches ou plus précis; le texte pourrait s’en trouver plus clair ou plus élégant. Voyez les options au bas de la liste pour moduler les résultats.",
    "L’emploi de noms dérivés de verbes ou d’adjectifs (pourvus de suffixes tels <i>-ment</i> ou <i>-ness</i>) peut alourdir le texte. Utiliser les verbes ou les adjectifs directement sera parfois plus simple. Consultez au besoin le dictionnaire de familles pour des suggestions.",
    "Un usage judicieux des contractions rend le ton plus naturel et le rythme plus dynamique. Vérifiez la pertinence de remplacer certaines formes non contractées (ex. : <i>is not</i>) par des contractions (ex. : <i>isn’t</i>).",
    "Surligne les éléments à vérifier avant l’envoi d’un courriel, comme les pièces jointes oubliées ou les passages pouvant s’avérer vexants.",
    "Termes, formulations ou émojis pouvant être mal perçus par la personne lisant le message. Voulez-vous reformuler votre texte pour adopter un ton plus neutre?",
    "Surligne les mots ou expressions indiquant qu’un fichier devrait potentiellement être joint au texte.",
    "Vérifiez la distribution des mots ou expressions au contenu sémantique faible, fort, négatif ou positif. Assurez-vous qu’elle reflète bien votre pensée et votre intention.",
    "Termes de sens pauvre, ou flou. Une formulation plus précise serait-elle souhaitable?",
    "Termes de sens fort, ou péremptoire. Une formulation plus nuancée serait-elle souhaitable?",
    "Termes de sens ou de connotation négative. Vérifiez que leur nombre et leur force reflètent bien votre pensée et votre intention.",
    "Termes de sens ou de connotation positive. Vérifiez que leur nombre et leur enthousiasme reflètent bien votre pensée et votre intention.",
    "Les filtres de lisibilité aident à adapter le texte à son lectorat en signalant les éléments qui peuvent le rendre plus accessible.",
    "Les indices de lisibilité ci-dessous donnent une mesure du degré de difficulté du texte. Pour en savoir davantage, cliquez sur le « i ».",
    "Des phrases trop longues peuvent dérouter votre lectorat. Segmentez vos idées. Le point et le point-virgule sont là pour ça. Voyez les options au bas de la liste pour moduler les résultats.",
    "Trop de compléments successifs enchâssés peuvent nuire à la fluidité et à la compréhension. Vérifiez si une reformulation avec moins de compléments est possible.",
    "Les mots longs (en nombre de lettres ou de syllabes) sont généralement plus difficiles à lire. Assurez-vous qu’ils sont adaptés à votre lectorat.",
    "Des mots plus rares, plus recherchés, enrichissent le texte. Ils sont bienvenus dans un texte littéraire, mais peuvent nuire à la compréhension dans d’autres contextes. Assurez-vous que vos choix lexicaux conviennent à votre lectorat.",
    "Assurez-vous que l’emploi de ces mots inconnus d’Quorvel est justifié. S’ils sont utilisés souvent, il peut valoir la peine de les ajouter à un dictionnaire personnel.",
    "Vérifiez que les abréviations sont justifiées et que celles que votre lectorat pourrait ne pas connaitre sont définies lors de leur première utilisation.",
    "Vérifiez que les expressions provenant de langues étrangères sont utilisées à bon escient et sont adaptées à votre lectorat.",
    "La rédaction inclusive prône une représentation équitable des hommes et des femmes dans le texte. Vérifiez les passages où une formulation inclusive est possible, et améliorez la lisibilité au besoin en variant les procédés.",
    "Surligne les noms de genre non inclusif. Si le texte s’adresse ou s’applique à des personnes des deux sexes, optez pour une formulation inclusive ou neutre.",
    "Surligne les noms qu’un accord rend non inclusifs, ainsi que l’accord au masculin générique avec des noms coordonnés de genre mixte ou avec un pronom. Voyez si un synonyme épicène ou une reformulation neutre peut éliminer cet accord.",
    "Surligne les pronoms de genre non inclusif. Si le texte s’adresse ou s’applique à des personnes des deux sexes, optez pour une formulation inclusive ou neutre.",
    "Surligne les doublets. Visez une distribution équilibrée. Variez au besoin les procédés d’inclusivité.",
    "Surligne les doublets abrégés. Préférez toujours l’écriture au long des deux mots, et variez au besoin les procédés d’inclusivité.",
    "Décortique les éléments de base du texte, pour son examen approfondi : catégories, fonctions, accords, etc.",
    "Entrez une chaine de votre choix pour visualiser toutes ses occurrences.",
    "Repère toutes les flexions du mot (singulier, pluriel, masculin, féminin et formes conjuguées).",
    "Repère aussi les synonymes du mot recherché.",
    "Repère aussi les mots de la famille du mot recherché.",
    "Repère aussi les mots faisant partie du champ lexical du mot recherché.",
    "Voyez le nombre et la répartition des diverses catégories lexicales.",
    "Voyez comment les mots se combinent pour former des unités plus grandes : les groupes de mots.",
    "La fonction du mot détermine souvent son accord; sa maitrise est un atout précieux en rédaction. Des mots et expressions de différentes catégories peuvent remplir la même fonction syntaxique. L’affichage d’une fonction donnée permet d’en évaluer la diversité.",
    "Voyez la répartition des temps et des modes. Par exemple, assurez-vous que votre texte ne contient aucun impératif si telle est la consigne que vous devez respecter. Vérifiez la concordance des temps.",
    "Voyez les mots de même prononciation qui s’écrivent différemment (« ver », « verre », « vert »…), ainsi que les mots de même orthographe qui se prononcent différemment (« Ils “pressent” des citrons »; « Luc “pressent” un danger »).",
    "Voyez les mots de même prononciation qui s’écrivent différemment (« ver », « verre », « vert »…).",
    "Voyez les mots de même orthographe qui se prononcent différemment (« Ils “pressent” des citrons »; « Luc “pressent” un danger »).",
    "Dresse un portrait chiffré du texte : mots fréquents, performance, distribution des temps, etc.",
    "Une présentation chiffrée de votre texte. La moyenne de mots par phrase, ou de phrases par paragraphe est-elle trop élevée, trop basse? Les paragraphes trop courts devraient peut-être être regroupés, les phrases trop longues, scindées. Évaluez, et reformulez au besoin. Si vous faites profession de révision ou de traduction de textes, utilisez cette fonction pour calculer le prix à facturer.",
    "L’quorvelmètre établit votre performance à partir du nombre d’erreurs. Si vous êtes déjà Brenmar, bravo! Sinon, ne vous inquiétez pas : Quorvel vous aidera à le devenir!",
    "Voyez les passages du texte classés par langue. Vérifiez que les passages dans une autre langue sont justifiés.",
    "Voyez les mots récurrents du texte. Évaluez si toutes les occurrences d’un mot sont justifiées. Sinon, variez-en quelques-unes. Les dictionnaires d’Quorvel sont là pour vous inspirer au besoin!",
    "Explorez les mots saillants de votre texte et voyez leur champ lexical.",
    "Voyez dans quelle proportion le discours se situe à un temps du présent, du passé et du futur. Faites surligner les verbes correspondant à chacun de ces trois temps, et voyez s’ils sont appropriés et cohérents.",
    "Surligne les temps du présent, qui sont généralement les plus utilisés, sauf dans certains cas précis (rapport, récit, poésie…).",
    "Surligne les temps du passé, qui pèsent de leur poids d’inévitabilité. Certains récits paraissent plus vivants exprimés au présent, même si leur action se situe dans le passé.",
    "Surligne les temps du futur, qui fondent l’avenir et l’espoir.",
    "Partez à la découverte de l’origine des mots de votre texte.",
    "Voyez le nombre et le pourcentage des diverses catégories. Faites-les afficher dans le texte pour en voir la distribution.",
    "Reformule le texte de manière générale, en proposant des alternatives de créativité croissante.",
    "Découpe les phrases longues en segments plus courts, plus nettement articulés.",
    "Reformule les passages plus lourds : passives, verbes ternes, impersonnelles, etc.",
    "Adoucit les passages potentiellement vexants.",
    "Propose des reformulations épicènes au besoin.",
    "Reformule le texte en réduisant sa longueur.",
};

// The prisms whose name is too long for narrow places, with the short name and
// the context that tells translators how short it must stay.
struct ChaineAbregee {
    // Matched through IdPrisme::EstCommun, and only once the id is known to come from the common
    // table. A prism of a French or English module therefore cannot be shortened by adding a row
    // here; it keeps its full title.
    ePrisme prisme;
    // The text and its context are handed over together, with the domain "Ling", when the
    // ChaineLocalisable is built. Editing either one changes what is looked up, so the
    // translations have to follow the edit.
    std::string_view chaine;
    std::string_view contexte;
};

// Searched from top to bottom, the first match winning, so a second row for the same prism would
// have no effect. A prism without a row is a normal case: DonneChaineAbregee then answers the full
// title.
constexpr ChaineAbregee kChainesAbregees[] = {
    {ePrismeImpersonnelles, "Impersonnelles", "Forme courte. Traduire par «Impersonal»"},
    {ePrismeParticipiales, "Participiales", "Forme courte. Traduire par «Participial»"},
    {ePrismePrepositionsDetachees, "Prép. détachées", "Forme courte. Traduire par «Dangling prep.»"},
    {ePrismeVerbesTernes, "Verbes ternes", "Forme courte. Traduire par «Commonplace v.»"},
    {ePrismeFormesNonContractees, "Non contracté", "Forme courte. Traduire par «Non-contracted»"},
    {ePrismeCascadesDeComplements, "Cascades", "Forme courte. Traduire par «Nested phrases»"},
    {ePrismeExpressionsEtrangeres, "Expr. étrangères", "Forme courte. Traduire par «Foreign expr.»"},
};

// A compile-time constant, so it is ready before any code runs and can be copied out by
// DonneChaineEntreCrochets from any thread without a lock.
constexpr ChaineLocalisable kChaineNie("nié", "Pour le filtre Sémantique - Négatif avec l'option « Positif nié »",
                                       "Ling");

// The denominator bits, in the order their kinds are numbered.
constexpr uint64_t kBitsDenominateur[] = {Filtre::kDenominateurPct1, Filtre::kDenominateurPct2,
                                          Filtre::kDenominateurPct3, Filtre::kDenominateurPct4};

// Finds the lowest-numbered denominator bit that is set and answers its kind. If both
// kDenominateurPct2 and kDenominateurPct4 are set, the loop stops at index 1 and answers 1 + 1 =
// 2, kDenomPct2; the other bit is ignored.
eTypeDenomPct DenominateurDesOptions(uint64_t options)
{
    // The bound 4 is the length of kBitsDenominateur and also the last value of eTypeDenomPct. The
    // three have to grow together and in the same order, since the kind is computed as the index
    // plus one and cast without a check.
    for (int i = 0; i < 4; ++i)
        if ((options & kBitsDenominateur[i]) != 0)
            return static_cast<eTypeDenomPct>(i + 1);
    // No bit set is an ordinary answer, not an error: DonneDenominateurPourPct takes it as the
    // signal to look at the parent.
    return kDenomPctAucun;
}

// A translation of nothing is nothing: the catalogues answer their header for
// the empty identifier.
UniChaine Traduis(ContextePerso const &contexte, ChaineLocalisable const &texte)
{
    if (texte.Chaine().empty())
        return UniChaine();
    return Localiser(contexte, texte);
}

// Same guard as the overload above, for callers that name the language themselves instead of
// leaving it to the context. Both overloads must keep the guard, because an absent label or title
// arrives here as an empty ChaineLocalisable.
UniChaine Traduis(ContextePerso const &contexte, eLangue langue, ChaineLocalisable const &texte)
{
    if (texte.Chaine().empty())
        return UniChaine();
    return Localiser(contexte, langue, texte);
}

bool EstSourceModule(IdPrisme id)
{
    return id.DonneTable() == IdPrisme::kIdPrismeFR || id.DonneTable() == IdPrisme::kIdPrismeEN;
}

// Every table other than the French one answers English, the common table included. The caller
// must therefore have established that the id belongs to a module, as the case labels of
// DonneExplication do before calling this.
eLangue LangueDeSource(IdPrisme id)
{
    return id.DonneTable() == IdPrisme::kIdPrismeFR ? eLangue::Francais : eLangue::Anglais;
}

} // namespace

// Answers the short name for narrow places when the table above has one, and otherwise the full
// title, so the caller always gets the best text available and need not test for a missing short
// form.
ChaineLocalisable Filtre::DonneChaineAbregee() const
{
    // The table is checked once before the search, which spares module prisms the whole loop and
    // sends them straight to their title.
    if (id.DonneTable() == IdPrisme::kIdPrismeCommun)
        for (ChaineAbregee const &c : kChainesAbregees)
            if (id.EstCommun(c.prisme))
                return ChaineLocalisable(c.chaine, c.contexte, "Ling");
    return titre;
}

// The word shown between brackets. Without the option kNie the answer is an empty
// ChaineLocalisable, which Traduis would turn into an empty text, so a caller has to test for
// emptiness before it draws any brackets.
ChaineLocalisable Filtre::DonneChaineEntreCrochets() const
{
    return Option(kNie) ? kChaineNie : ChaineLocalisable();
}

// Translates the title and, for an English locale only, puts it in title case. A translation
// "nested phrases/style" becomes "Nested Phrases/Style"; in other languages the translation is
// returned as it came.
UniChaine Filtre::DonneChainePourTitre(ContextePerso const &contexte) const
{
    UniChaine traduction = Traduis(contexte, titre);
    if (contexte.DonneLocale().Langue() != eLangue::Anglais)
        return traduction;
    // Each word, between spaces and slashes, takes a capital; the separators stay
    // as they stood.
    std::u16string_view const texte = traduction.Texte();
    // Built apart from traduction because texte is only a view into it: changing traduction during
    // the loop could leave the view pointing at freed or moved characters.
    UniChaine titreAnglais;
    std::size_t debut = 0;
    // The loop ends by its break, when a word reaches the end of the text. For "a/" the first turn
    // adds "A" and "/", and debut becomes 2, equal to the size; the second turn adds an empty word
    // and stops. An empty title likewise takes one turn and gives an empty result.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find_first_of(u" /", debut);
        if (fin == std::u16string_view::npos)
            fin = texte.size();
        // The word is empty when two separators follow each other or when the text starts or ends
        // with one. It still passes through the capitalisation below, and only the separator then
        // adds anything to the result.
        UniChaine mot(texte.substr(debut, fin - debut));
        titreAnglais += mot.MajusculisePremiereLettre();
        if (fin == texte.size())
            break;
        // Copies the separator that was found rather than a fixed space, so that "a/b" keeps its
        // slash. Starting again at fin + 1 skips it, which keeps it from being found twice.
        titreAnglais += UniChaine(texte.substr(fin, 1));
        debut = fin + 1;
    }
    return titreAnglais;
}

// Label of one occurrence, in the language given by the caller rather than that of the interface.
// An invisible prism with no label of its own borrows the label of the filter displayed in its
// place; a visible one without a label answers an empty text.
UniChaine Filtre::DonneChainePourOccurrence(ContextePerso const &contexte, eLangue langue) const
{
    // Uses libelle, not titre: a prism may have a title and still have no occurrence label, and it
    // is the emptiness of this translation that opens the way to the displayed filter.
    UniChaine traduction = Traduis(contexte, langue, libelle);
    // The displayed filter of an invisible prism is a visible ancestor, so this
    // goes up once at most.
    if (traduction.EstVide() && EstInvisible() && filtreAffiche != nullptr && filtreAffiche != this)
        return filtreAffiche->DonneChainePourOccurrence(contexte, langue);
    return traduction;
}

// Turns a common explanation number into its text. Valid numbers run from 1 to
// kNbExplicationsCommunes - 1; 0 and anything from kNbExplicationsCommunes up give an empty
// ChaineLocalisable instead of reading outside the array.
ChaineLocalisable Filtre::DonneExplication(typFiltresCommunsExpl index)
{
    if (index == kExplicationAucune || index >= kNbExplicationsCommunes)
        return ChaineLocalisable();
    // Number 1 reads index 0 and the last valid number reads the last element. The texts are thus
    // tied to the numbers by position alone: inserting or removing one in the middle shifts every
    // explanation after it, and typFiltresCommunsExpl has to change in step.
    return ChaineLocalisable(kExplications[index - 1], "", "Ling");
}

// Chooses the source by the table of the id. A common prism uses its own explanation number; a
// module prism asks the module of its language, passing itself so that the module can tell which
// filter is meant.
ChaineLocalisable Filtre::DonneExplication() const
{
    switch (id.DonneTable()) {
    case IdPrisme::kIdPrismeCommun: return DonneExplication(explication);
    case IdPrisme::kIdPrismeFR:
    case IdPrisme::kIdPrismeEN: {
        // A module prism whose module is not loaded has no explanation.
        LibparlanceAbs *module = DonneModuleDeLangue(LangueDeSource(id));
        // The null test is what lets the interface show a prism of a language whose module is
        // absent: it gets an empty explanation instead of a null dereference.
        return module != nullptr ? module->DonneExplicationFiltre(this) : ChaineLocalisable();
    }
    // An id from any other table has no source of explanations, so it is answered like a prism
    // without one.
    default: return ChaineLocalisable();
    }
}

// Finds the guide article of a prism. For a common prism, with French and English loaded and
// French requested, the French module's article is returned if its number is not 0, and otherwise
// the English module's.
IdArticle Filtre::DonneArticleGuides(ContextePerso const &contexte, eLangue langue) const
{
    // A module prism carries its article in its own record, so neither the requested language nor
    // the loaded modules play any part, and the langue argument is ignored.
    if (EstSourceModule(id))
        return article;
    // Invalide is the caller's way of saying that it has no language in mind; it is replaced
    // before the loop, because the loop compares it with the language of each module.
    if (langue == eLangue::Invalide)
        langue = libparlance::DonneLangueActivePreferee(contexte);
    // The module of the language answers first; another module's article serves
    // when it has none.
    IdArticle articleLangue;
    // Kept apart from articleLangue because the modules come in an order this code does not
    // control: the module of the requested language may be met first or last, and its answer must
    // win either way.
    IdArticle articleAutre;
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges()) {
        IdArticle const reponse = module->DonneArticleGuidesPourFiltre(id);
        if (module->DonneLangue() == langue)
            articleLangue = reponse;
        else
            articleAutre = reponse;
    }
    // Article number 0 stands for no article. When neither side has one, the result also carries
    // 0, which is what AfficheBoutonInfo tests.
    return articleLangue.noArticle != 0 ? articleLangue : articleAutre;
}

// Goes through the same search as the link, with the language left to be resolved, so an article
// that exists only in another loaded module is enough to show the button. The guide tree is not
// consulted here.
bool Filtre::AfficheBoutonInfo(ContextePerso const &contexte) const
{
    return DonneArticleGuides(contexte, eLangue::Invalide).noArticle != 0;
}

// Fills the two outputs by stages. Outside the revision branch neither is touched; inside it
// articleLien is always assigned, but lien only when the guide tree has a node for the article.
// The caller must give both a meaningful starting value, since no result reports which stage was
// reached.
void Filtre::DonneLienGuides(ContextePerso const &contexte, UniChaineFormatee &lien, IdArticle &articleLien,
                             eLangue langue) const
{
    // The address of the table entry is compared as an identity, which relies on donneesFiltres
    // being indexed by ePrisme.
    if (!DescendantDe(&donneesFiltres[ePrismeRevision]))
        return;
    articleLien = DonneArticleGuides(contexte, langue);
    NoeudGuide const *noeud = ArborescenceGuide::DonneNoeudGuide(contexte, articleLien);
    // An article can be known without having a node in the tree for this context; articleLien then
    // keeps the article while lien stays as the caller passed it.
    if (noeud == nullptr)
        return;
    lien = UniChaineFormatee(noeud->Titre(), UniChaineFormatee::kCouleurOrange, UniChaineFormatee::kStyleGras,
                             UniChaineFormatee::kTailleNormale);
}

// Tells whether dialogues are to be cut out for this prism. The setting FiltreDialoguesStyle
// governs the style prism's descendants; the rest of the prisms, apart from the one tested first,
// are never cut.
bool Filtre::ACouperPourDialogues(ContextePerso const &contexte) const
{
    // Tested before the style branch so that the user's setting has no say for this prism,
    // wherever it stands in the tree.
    if (id.EstCommun(ePrismeCharnieres))
        return true;
    if (DescendantDe(&donneesFiltres[ePrismeStyle]))
        return contexte.DonneReglagesLing().FiltreDialoguesStyle();
    return false;
}

// Only prisms under a second-level filter that keeps results by language can be inactive for a
// language. Without such a filter the answer is true for any value, even Invalide.
bool Filtre::ActifPourLangue(eLangue langue) const
{
    if (filtreDeuxiemeNiveau == nullptr || !filtreDeuxiemeNiveau->ResultatsParLangue())
        return true;
    switch (id.DonneTable()) {
    case IdPrisme::kIdPrismeFR: return langue == eLangue::Francais;
    case IdPrisme::kIdPrismeEN: return langue == eLangue::Anglais;
    // A common prism in a panel split by language serves the two languages that have modules, so
    // Invalide or a third language answers false.
    default: return langue == eLangue::Francais || langue == eLangue::Anglais;
    }
}

// The prism's own bits win over those of its parent. With none of its own and kDenominateurPct3 on
// the parent, the answer is 3; if only the grandparent carries the bit, the answer is
// kDenomPctAucun, because the search stops one level up.
eTypeDenomPct Filtre::DonneDenominateurPourPct() const
{
    eTypeDenomPct const propre = DenominateurDesOptions(options);
    // With no parent, propre is returned even when it is kDenomPctAucun, which also guards the
    // dereference below.
    if (propre != kDenomPctAucun || parent == nullptr)
        return propre;
    return DenominateurDesOptions(parent->options);
}

int Filtre::DonneSeuilPhrasesIntermediaires() const
{
    return id.EstCommun(ePrismeAdverbesEnLy) ? 0 : 2;
}

// A root prism has no parent and so is never such a section. The readability indices are excepted
// even when their parent works by sections.
bool Filtre::EstSectionAvecCaseACocher() const
{
    return parent != nullptr && parent->ModeFiltresParSection() && !id.EstCommun(ePrismeIndicesDeLisibilite);
}

// For inclusive nouns in English the detections are grouped whatever the options say, so this test
// has to come before kSansRegroupementDansListe is read.
bool Filtre::RegroupeDetectionsDansListe(eLangue langue) const
{
    if (id.EstCommun(ePrismeInclusiviteNoms) && langue == eLangue::Anglais)
        return true;
    return !Option(kSansRegroupementDansListe);
}
