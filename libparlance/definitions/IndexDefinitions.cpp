// The definitions article as plain lists for the rest of the engine: the
// index of the senses (with the search values of proper nouns' data lines),
// of the locutions and proverbs and of the faulty locutions, the familiar
// locutions, the sense labels, the marks, the pictures, the works' anchors
// and two forms of the headword.

#include <algorithm>
#include <cctype>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/SansParentheses.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

UniChaine Nettoie(UniChaine const &texte)
{
    return texte.NettoieBlancs();
}

bool CommencePar(UniChaine const &texte, char16_t const *debut)
{
    return std::u16string_view(texte.Texte()).starts_with(debut);
}

bool EstCritereNumerique(int32_t code)
{
    return code == 1 || code == 4 || code == 254;
}

// Codes 5, 6 and 10 of CodeCriterePourEtiquette belong to neither group: their lines add text to
// the index but no search value.
bool EstCritereListe(int32_t code)
{
    return code == 12 || code == 13 || code == 255;
}

// The labels and codes of the marks the index keeps: hidden marks are left
// out; a domain mark with a label gives its label too.
void AjouteMarques(Impl::Marques const &marques, Impl::FormulationPourIndex &f)
{
    for (Impl::Marque const &m : marques) {
        if (m.cachee)
            continue;
        f.nosMarques.push_back(static_cast<uint32_t>(m.noMarque));
        if (m.type == Impl::InfoMarque::kDomaine && !m.Longue().EstVide())
            f.textesMarques.push_back(m.Longue());
    }
}

// The number of a data line, every blank removed ("8 500 000" is 8500000);
// 0 when it is not a number.
int64_t NombreDeLigne(UniChaine const &valeur)
{
    int64_t n = 0;
    bool chiffre = false;
    // Reading stops at the first character that is neither a digit nor one of three blanks: "8 500
    // 000 hab." gives 8500000, "12,5" gives 12, and "env. 300" gives 0.
    for (char16_t const c : valeur.Texte()) {
        if (c == u' ' || c == u'\u00A0' || c == u'\u202F')
            continue;
        if (c < u'0' || c > u'9')
            break;
        chiffre = true;
        // Ensures that n * 10 + 9 still fits before it is computed. The limit is
        // 922337203685477579, so 18 digits always pass; a longer number may give 0 instead of
        // overflowing.
        if (n > (INT64_MAX - 9) / 10)
            return 0;
        n = n * 10 + (c - u'0');
    }
    return chiffre ? n : 0;
}

// One value of a list line: its final full stop, an "(off.)" and every
// bracketed part removed, blanks consolidated.
UniChaine ValeurDeListe(std::u16string jeton)
{
    // The order matters: in "français (off.).", the final stop hides the "(off.)" from ends_with
    // until it is removed. Six characters then go, and the blank left at the end disappears in the
    // last loop.
    if (!jeton.empty() && jeton.back() == u'.')
        jeton.pop_back();
    while (!jeton.empty() && jeton.back() == u' ')
        jeton.pop_back();
    if (std::u16string_view(jeton).ends_with(u"(off.)"))
        jeton.resize(jeton.size() - 6);
    std::u16string const sans = chaineling::SansParentheses(jeton);
    std::u16string r;
    for (char16_t const c : sans) {
        bool const blanc = c == u' ' || c == u'\t' || c == u'\u00A0';
        if (blanc) {
            if (!r.empty() && r.back() != u' ')
                r += u' ';
        } else {
            r += c;
        }
    }
    while (!r.empty() && r.back() == u' ')
        r.pop_back();
    return UniChaine(r);
}

} // namespace

// Three labels must match in full, the others by their beginning, so that plurals and longer
// labels count: "Langues officielles" gives 12 and "Currencies" 13, but "Population totale" gives
// 0. Both "Langue" and "Language" are listed because they part at the sixth letter. Case counts.
int32_t Impl::CodeCriterePourEtiquette(UniChaine const &etiquette)
{
    if (etiquette == UniChaine(u"Population"))
        return 1;
    if (etiquette == UniChaine(u"Superficie") || etiquette == UniChaine(u"Area"))
        return 4;
    struct Prefixe {
        char16_t const *texte;
        int32_t code;
    };
    static constexpr Prefixe kPrefixes[] = {{u"Langue", 12},  {u"Language", 12}, {u"Monnaie", 13}, {u"Currenc", 13},
                                            {u"Gentilé", 5},  {u"Demonym", 5},   {u"Capital", 6},  {u"MRC", 10},
                                            {u"Pays origine", 255}};
    for (Prefixe const &p : kPrefixes)
        if (CommencePar(etiquette, p.texte))
            return p.code;
    return 0;
}

void Impl::DonneListeDefinitions(std::list<DefinitionPourIndex> &index)
{
    DonneListeDefinitionPourListeNiveau(definitions, index);
}

void Impl::DonneListeDefinitionPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                               std::list<DefinitionPourIndex> &index) const
{
    // Walked with a stack of its own (a level, then its sub-levels), so that
    // a chain of sub-levels as deep as a file allows is indexed in bounded stack.
    using Iterateur = std::list<std::unique_ptr<Niveau>>::const_iterator;
    // One list being walked: the next level to read, its end, and whether it holds data lines,
    // which its first level decides for all of them.
    struct Cadre {
        Iterateur courant, fin;
        bool listeDeLignes;
    };
    std::vector<Cadre> pile;
    auto empile = [&pile](std::list<std::unique_ptr<Niveau>> const &liste) {
        if (!liste.empty())
            pile.push_back({liste.begin(), liste.end(), liste.front()->estLigneTextuelle});
    };
    empile(niveaux);
    // Labels whose value stays out of the searchable text. Population, the area labels and "Pays
    // origine" still give a criterion; "Location" and "Emplacement" give nothing, having no code.
    static UniChaine const kHorsTexte[] = {UniChaine(u"Population"),   UniChaine(u"Superficie"),
                                           UniChaine(u"Area"),         UniChaine(u"Pays origine"),
                                           UniChaine(u"Location"),     UniChaine(u"Emplacement")};
    while (!pile.empty()) {
        // A reference into the vector, valid only until the next push. Hence the step forward
        // here, before the sub-levels are pushed at the end, and no use of cadre after that push;
        // l is unaffected, as it lives outside the stack.
        Cadre &cadre = pile.back();
        if (cadre.courant == cadre.fin) {
            pile.pop_back();
            continue;
        }
        Niveau const &l = **cadre.courant;
        ++cadre.courant;
        unsigned int deuxPoints = 0;
        // A data line is no sense by itself. Only the list given by the caller can hold such
        // lines, because the push at the end refuses them; a line without a colon is indexed like
        // a sense.
        if (cadre.listeDeLignes && !l.texte.EstVide() && l.texte.Contient(u':', &deuxPoints, 0u))
            continue;
        if (!l.estSuperSens) {
            DefinitionPourIndex d;
            // Visibility is judged on the flags of the article and of the level together; the
            // reserve mark is that of the level alone.
            d.infoCensure = static_cast<InfoCensureNiveauDef>(infoCensureDefs | l.infoCensure);
            d.reserve = l.infoCensure & kReserve;
            d.annotation = l.estAnnotation;
            for (ChMarque const &f : l.formulations) {
                FormulationPourIndex item;
                item.type = FormulationPourIndex::kFormulation;
                item.texte = Nettoie(f.texte);
                item.texteComplet = item.texte;
                AjouteMarques(f.marques, item);
                if (!item.texte.EstVide())
                    d.formulations.push_back(std::move(item));
            }
            // The definition is added even when its text is empty, unlike the formulations and
            // examples, so that its marks reach the index.
            FormulationPourIndex definition;
            definition.type = FormulationPourIndex::kDefinition;
            definition.texte = Nettoie(l.texte);
            definition.texteComplet = definition.texte;
            AjouteMarques(l.marques, definition);
            d.formulations.push_back(std::move(definition));
            for (ChMarque const &e : l.exemples) {
                UniChaine const exemple = Nettoie(e.texte);
                if (!exemple.EstVide())
                    d.exemples.push_back(exemple);
            }
            if (l.indicateurIndex & 1)
                d.criteres.push_back({14, UniChaine(), 0, false});
            // The data lines are read here, as part of their parent sense. "Population : 8 500 000
            // hab." gives criterion 1 with 8500000 and no text. "Langues : français (off.),
            // anglais." adds the value to the searchable text and gives two criteria 12,
            // "français" and "anglais".
            if (!l.sousNiveaux.empty() && l.sousNiveaux.front()->estLigneTextuelle) {
                for (auto const &s : l.sousNiveaux) {
                    if (s->texte.EstVide() || s->estAnnotation || !s->texte.Contient(u':', &deuxPoints, 0u))
                        continue;
                    UniChaine const etiquette = s->texte.SousChaine(0, static_cast<int>(deuxPoints)).NettoieBlancs();
                    UniChaine valeur = s->texte.SousChaine(static_cast<int>(deuxPoints) + 1).NettoieBlancs();
                    // Needed before the number is read: NombreDeLigne skips the character, whereas
                    // the bracket of the element would end the number, and 8 500 000 would come
                    // out as 8.
                    valeur.Remplace(UniChaine(u"<nnbsp/>"), UniChaine(u"\u202F"));
                    bool const horsTexte = std::any_of(std::begin(kHorsTexte), std::end(kHorsTexte),
                                                       [&](UniChaine const &e) { return e == etiquette; });
                    if (!horsTexte && !valeur.EstVide()) {
                        FormulationPourIndex ligne;
                        ligne.type = FormulationPourIndex::kDefinition;
                        ligne.texte = valeur;
                        ligne.texteComplet = s->texte;
                        d.formulations.push_back(std::move(ligne));
                    }
                    int32_t const code = CodeCriterePourEtiquette(etiquette);
                    if (EstCritereNumerique(code)) {
                        d.criteres.push_back({code, UniChaine(), NombreDeLigne(valeur), true});
                    } else if (EstCritereListe(code)) {
                        std::u16string const &v = valeur.Texte();
                        size_t debut = 0;
                        // The test accepts debut equal to the length, where substr gives an empty
                        // text: a value that ends with a separator takes one more turn, adds
                        // nothing and leaves by the break.
                        while (debut <= v.size()) {
                            size_t const fin = v.find_first_of(u",;", debut);
                            size_t const bout = fin == std::u16string::npos ? v.size() : fin;
                            UniChaine const jeton = ValeurDeListe(v.substr(debut, bout - debut));
                            // Leading blanks of a value after its separator.
                            UniChaine const propre = jeton.NettoieBlancs();
                            if (!propre.EstVide())
                                d.criteres.push_back({code, propre, 0, false});
                            if (fin == std::u16string::npos)
                                break;
                            debut = fin + 1;
                        }
                    }
                }
            }
            if (!d.formulations.empty() && EstVisible(d.infoCensure))
                index.push_back(std::move(d));
        }
        // Data lines were used above and are not walked again. The list is pushed after its
        // parent's entry, so the index follows the order of the article.
        if (!l.sousNiveaux.empty() && !l.sousNiveaux.front()->estLigneTextuelle)
            empile(l.sousNiveaux);
    }
}

void Impl::DonneListeLocutionsEtProverbes(std::list<LocutionPourIndex> &index)
{
    // A locution that is a super-sense or has no form at all is left out. Censorship only sets a
    // flag, from the locution or from the headword. noMot is 0 for the elements of sections, and
    // type 3 marks the proverbs.
    auto ajoute = [&](Locution const &l, bool proverbe, uint32_t noMot) {
        if (!l.niveau || l.niveau->estSuperSens)
            return;
        LocutionPourIndex r;
        r.proverbe = proverbe;
        r.noMot = noMot;
        r.censure = (l.niveau->infoCensure & kCensure) || EstVedetteCensuree();
        if (!l.niveau->titre.EstVide())
            r.formes.push_back(l.niveau->titre);
        for (GroupeVariantesSynonymiques const &g : l.groupesVarSyn)
            for (GroupeVariantesSynonymiques::Entree const &v : g.variantes)
                if (!v.texte.EstVide())
                    r.formes.push_back(v.texte);
        if (r.formes.empty())
            return;
        DonneListeDefinitionPourListeNiveau(l.niveau->sousNiveaux, r.definitions);
        index.push_back(std::move(r));
    };
    for (auto const &l : locutions)
        ajoute(*l, false, l->noMot);
    for (auto const &[type, section] : sections)
        for (auto const &l : section.elements)
            ajoute(*l, type == 3, 0);
}

void Impl::DonneListeLocutionsFautives(std::list<LocutionPourIndex> &index) const
{
    // Built from libelles and a single definition, without the cleaning or the visibility test
    // that senses go through; any censorship bit sets the flag.
    for (auto const &[groupe, fautive] : DonneListeLocutionsFautivesTriee()) {
        if (!groupe->sontLocutions)
            continue;
        LocutionPourIndex r;
        r.censure = groupe->infoCensure != 0;
        r.formes = fautive->libelles;
        DefinitionPourIndex d;
        FormulationPourIndex f;
        f.type = FormulationPourIndex::kDefinition;
        f.texte = fautive->definition;
        f.texteComplet = fautive->definition;
        d.formulations.push_back(std::move(f));
        r.definitions.push_back(std::move(d));
        index.push_back(std::move(r));
    }
}

void Impl::DonneListeLocutionsFamilieres(std::set<UniChaine> &formes) const
{
    auto familiere = [](Marques const &marques) {
        return std::any_of(marques.begin(), marques.end(), [](Marque const &m) {
            UniChaine const &e = m.Longue();
            return e == UniChaine(u"Familier") || e == UniChaine(u"Argot") || e == UniChaine(u"Très familier");
        });
    };
    // Marks on the first level of the article make every locution familiar; otherwise one of the
    // locution's direct sub-levels must carry such a mark. Deeper levels are not searched.
    bool const entree = !locutions.empty() && familiere(marquesPremierNiveau);
    auto ajoute = [&formes](UniChaine const &texte) {
        // The final stop is removed so that "Ça roule." and "Ça roule" make one entry in the set.
        UniChaine t = NettoieChainePourResume(texte);
        if (t.TerminePar(UniChaine(u".")))
            t = t.SousChaine(0, t.Longueur() - 1);
        formes.insert(t);
    };
    for (auto const &l : locutions) {
        if (!l->niveau || l->niveau->estSuperSens)
            continue;
        bool const oui = entree || std::any_of(l->niveau->sousNiveaux.begin(), l->niveau->sousNiveaux.end(),
                                                [&](auto const &s) { return familiere(s->marques); });
        if (!oui)
            continue;
        if (!l->niveau->titre.EstVide())
            ajoute(l->niveau->titre);
        for (GroupeVariantesSynonymiques const &g : l->groupesVarSyn)
            for (GroupeVariantesSynonymiques::Entree const &v : g.variantes)
                ajoute(v.texte);
    }
}

void Impl::DonneListeEtiquetteSens(std::list<UniChaine> &etiquettes) const
{
    auto parcours = [&etiquettes](std::list<std::unique_ptr<Locution>> const &liste) {
        for (auto const &l : liste)
            if (l->niveau && l->niveau->estSuperSens)
                etiquettes.push_back(l->niveau->titre);
    };
    // Sections come before the locutions, the reverse of DonneListeLocutionsEtProverbes, and only
    // the top level of each element is tested.
    for (auto const &[type, section] : sections)
        parcours(section.elements);
    parcours(locutions);
}

// Keeps the order of first appearance, including what the caller's list already held; hidden marks
// are counted too, unlike in AjouteMarques.
void Impl::DonneListeMarquesPourListeMarque(Marques const &marques, std::list<uint32_t> &codes)
{
    for (Marque const &m : marques) {
        uint32_t const code = static_cast<uint32_t>(m.noMarque);
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
}

void Impl::DonneListeMarquesPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                            std::list<uint32_t> &codes) const
{
    DonneListeMarquesPourListeMarque(marquesPremierNiveau, codes);
    std::vector<std::list<std::unique_ptr<Niveau>> const *> pile{&niveaux};
    while (!pile.empty()) {
        auto const *liste = pile.back();
        pile.pop_back();
        if (liste->empty() || liste->front()->estLigneTextuelle)
            continue;
        // Sub-lists are pushed before the senses of this list are read, so those of a super-sense,
        // skipped below, are walked all the same. The marks of a whole list thus come before those
        // of its sub-levels.
        for (auto it = liste->rbegin(); it != liste->rend(); ++it)
            pile.push_back(&(*it)->sousNiveaux);
        for (auto const &n : *liste) {
            if (n->estSuperSens)
                continue;
            for (ChMarque const &e : n->exemples)
                DonneListeMarquesPourListeMarque(e.marques, codes);
            DonneListeMarquesPourListeMarque(n->marques, codes);
        }
    }
}

void Impl::DonneListeMarques(std::list<uint32_t> &codes) const
{
    DonneListeMarquesPourListeNiveau(definitions, codes);
}

void Impl::DonneListeMarquesPremierNiveau(std::list<UniChaine> &etiquettes) const
{
    for (Marque const &m : marquesPremierNiveau)
        if (m.type == InfoMarque::kDomaine && !m.Longue().EstVide())
            etiquettes.push_back(m.Longue());
}

// A number can appear more than once, since GenereXMLSerieIllustration gives duplicates the number
// of the first picture. Pictures set on a super-sense itself are left out, those of its sub-levels
// kept.
void Impl::DonneListeNoIllustration(std::list<int> &numeros) const
{
    auto parcours = [&numeros](Niveau const *racine) {
        std::vector<Niveau const *> pile{racine};
        while (!pile.empty()) {
            Niveau const *n = pile.back();
            pile.pop_back();
            if (!n->estSuperSens)
                for (SerieIllustration const &s : n->seriesIllustrations)
                    for (Illustration const &i : s.illustrations)
                        numeros.push_back(static_cast<int>(i.noIllustration));
            for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
                pile.push_back(it->get());
        }
    };
    for (auto const &d : definitions)
        parcours(d.get());
    for (auto const &l : locutions)
        if (l->niveau)
            parcours(l->niveau.get());
}

namespace {

// One entry per level that has series, super-senses included. The lists are copied, and a copied
// picture has another address: GenereXMLSerieIllustration takes it for a second object with the
// same key if it met the original first.
void SeriesDepuis(Impl::Niveau const *racine, std::list<std::list<Impl::SerieIllustration>> &resultat)
{
    std::vector<Impl::Niveau const *> pile{racine};
    while (!pile.empty()) {
        Impl::Niveau const *n = pile.back();
        pile.pop_back();
        if (!n->seriesIllustrations.empty())
            resultat.push_back(n->seriesIllustrations);
        for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
            pile.push_back(it->get());
    }
}

} // namespace

std::list<std::list<Impl::SerieIllustration>> Impl::DonneLstSerieIllustrationsDef() const
{
    std::list<std::list<SerieIllustration>> resultat;
    for (auto const &d : definitions)
        SeriesDepuis(d.get(), resultat);
    return resultat;
}

std::list<std::list<Impl::SerieIllustration>> Impl::DonneLstSerieIllustrationsLoc() const
{
    std::list<std::list<SerieIllustration>> resultat;
    for (auto const &l : locutions)
        if (l->niveau)
            SeriesDepuis(l->niveau.get(), resultat);
    return resultat;
}

std::vector<std::pair<UniChaine, UniChaine>> Impl::DonneAncresOuvrages() const
{
    // The entry for definitions is unconditional; each other one needs content, and the last also
    // the preference, so without a context it is left out.
    std::vector<std::pair<UniChaine, UniChaine>> ancres;
    ancres.emplace_back(LocaliseLing("Définitions", ""), UniChaine(u"def"));
    if (DonneNbLoc() > 0)
        ancres.emplace_back(LocaliseLing("Locutions", ""), UniChaine(u"loc"));
    for (auto const &[type, section] : sections)
        if (section.nbDansSection >= 1)
            ancres.emplace_back(section.libellePluriel, section.codeSection);
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte && contexte->DonnePrefs().AfficheLocutionFautive() && AAuAMoinsUneLocutionFautiveQuiEstLocution())
        ancres.emplace_back(UniChaine(u"À proscrire"), UniChaine(u"locAProscrire"));
    return ancres;
}

UniChaine Impl::DonneFormeWikipedia() const
{
    // The stored form goes first. texte is used only when the call returns true; failing that, the
    // canonical form is given without HTML. DonneChaineMotAvecPrefixe takes the same path but
    // ignores the stored form and falls back on Graphie().
    if (!formeWikipedia.EstVide())
        return formeWikipedia;
    UniChaine texte;
    if (ASlmtUneDefCommenceParDetSuiviItalique(texte))
        return texte;
    return PreteMotHomographe().FCanonSansHTML();
}

UniChaine Impl::DonneChaineMotAvecPrefixe() const
{
    UniChaine texte;
    if (ASlmtUneDefCommenceParDetSuiviItalique(texte))
        return texte;
    return PreteMotHomographe().Graphie();
}
