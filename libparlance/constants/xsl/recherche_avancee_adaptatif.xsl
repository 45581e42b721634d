<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the advanced search's result page (content kind 39) and its filters
  column alone (kind 40).

  The page, its body classes and the generic elements are those of
  dicos_quorvel_commun.xsl. Here: the header with the count, the criteria of
  the query, the sort choices, the dynamic filters with their counts and the
  option boxes, the words of the page with their category, forms, rhymes,
  definition and criterion values, the compact groups with their "more"
  separators, and the pagination. Each region the page script refreshes has an
  id of its own (ra_cardinalitay, ra_criteres, ra_tris, ra_filtres, ra_mots,
  ra_pagination); a fragment the engine converts for the script (root
  chargement_ajax) is written as one div without a page around it.

  The controls carry what their action needs in data- attributes only:
  recherche_avancee.js makes every link to the program from them. No attribute
  of the document is copied as an attribute name, a script or a style; word
  links go through qv-lien-mot (the program's own scheme).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="chargement_ajax">
        <div class="fragment_ra">
          <xsl:apply-templates select="chargement_ajax/node()[not(self::affichage_mobile)]"/>
        </div>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="qv-page">
          <xsl:with-param name="feuille" select="'recherche_avancee'"/>
          <xsl:with-param name="script" select="'recherche_avancee.js'"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== The page ===== -->

  <xsl:template match="contenant[@ouvrage = 'recherche_avancee']">
    <div class="contenant recherche_avancee">
      <xsl:attribute name="data-type-contenu"><xsl:value-of select="@type_contenu"/></xsl:attribute>
      <xsl:attribute name="data-region"><xsl:value-of select="@region"/></xsl:attribute>
      <xsl:if test="affichage_mobile or rechercheavancee/affichage_mobile">
        <xsl:attribute name="data-compact">1</xsl:attribute>
      </xsl:if>
      <xsl:if test="@taille_texte and number(@taille_texte) = number(@taille_texte) and @taille_texte != '100'">
        <xsl:attribute name="style">
          <xsl:value-of select="concat('font-size: ', number(@taille_texte), '%;')"/>
        </xsl:attribute>
      </xsl:if>
      <xsl:if test="apercu/@affiche_apercu = '0'">
        <xsl:attribute name="class">contenant recherche_avancee sans_apercu</xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="chaineAfficherAlpaPhon | entete | interruption_utilisateur"/>
      <div class="corps_ra">
        <xsl:apply-templates select="colonne_filtres"/>
        <!-- The regions the script fills exist even on a page without words:
             a filter dropped later may bring some. -->
        <xsl:choose>
          <xsl:when test="rechercheavancee"><xsl:apply-templates select="rechercheavancee"/></xsl:when>
          <xsl:when test="@type_contenu = 'resultatsRA'">
            <div class="rechercheavancee">
              <div id="ra_mots" class="mots"/>
              <div id="ra_pagination" class="pagination"/>
            </div>
          </xsl:when>
        </xsl:choose>
      </div>
      <div id="ra_overlay" class="overlay_chargement cache"/>
    </div>
  </xsl:template>

  <xsl:template match="apercu | affichage_mobile"/>

  <xsl:template match="interruption_utilisateur">
    <p class="interruption_utilisateur"/>
  </xsl:template>

  <!-- The header: the sentence of a query of one criterion, and the count. -->
  <xsl:template match="entete[@nb_chaine]">
    <div class="entete entete_ra" data-nb="{@nb}">
      <xsl:if test="chaine_entete">
        <h1 class="chaine_entete"><xsl:apply-templates select="chaine_entete/node()"/></h1>
      </xsl:if>
      <p class="cardinalitay">
        <span id="ra_cardinalitay">
          <xsl:if test="@nb_chaine != '-1'"><xsl:value-of select="@nb_chaine"/></xsl:if>
        </span>
      </p>
    </div>
  </xsl:template>

  <!-- The small markup of the criteria's sentences. -->
  <xsl:template match="su">
    <strong class="su"><xsl:apply-templates/></strong>
  </xsl:template>

  <xsl:template match="fragment_mot">
    <a class="fragment_mot"><xsl:call-template name="qv-lien-mot"/><xsl:apply-templates/></a>
  </xsl:template>

  <!-- ===== The filters column ===== -->

  <xsl:template match="colonne_filtres">
    <div class="colonne_filtres" id="ra_colonne">
      <div id="ra_criteres" class="criteres_ra"><xsl:apply-templates select="criteres"/></div>
      <div id="ra_tris" class="tris_ra"><xsl:apply-templates select="tris"/></div>
      <div id="ra_filtres" class="filtres_ra"><xsl:apply-templates select="filtres"/></div>
      <xsl:apply-templates select="lien_changer_phon | masquer_anagrammes_np | masquer_apercu"/>
    </div>
  </xsl:template>

  <xsl:template match="criteres">
    <div class="criteres" data-criteres="{@parametresContenu}">
      <xsl:if test="string(@operateur) != ''">
        <p class="operateur"><xsl:value-of select="@operateur"/></p>
      </xsl:if>
      <xsl:apply-templates select="choix_langue"/>
      <ul class="criteres">
        <xsl:for-each select="critere">
          <li class="critere"><xsl:apply-templates/></li>
        </xsl:for-each>
      </ul>
    </div>
  </xsl:template>

  <!-- Sorts: the current one first marked; a click on it reverses its order,
       on another takes that sort in its own default order. -->
  <xsl:template match="tris">
    <div class="tris" data-courant="{@courant}" data-ordre="{@ordre}">
      <xsl:for-each select="tri">
        <a class="tri action_ra" data-action="changementTri" data-type="{@valeur}">
          <xsl:choose>
            <xsl:when test="@valeur = ../@courant">
              <xsl:attribute name="class">tri action_ra courant</xsl:attribute>
              <xsl:attribute name="data-ordre">
                <xsl:choose>
                  <xsl:when test="../@ordre = 'croissant'">decroissant</xsl:when>
                  <xsl:otherwise>croissant</xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
            </xsl:when>
            <xsl:otherwise>
              <xsl:attribute name="data-ordre"><xsl:value-of select="@ordre_defaut"/></xsl:attribute>
            </xsl:otherwise>
          </xsl:choose>
          <xsl:value-of select="@chaine_affichage"/>
        </a>
      </xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="filtres">
    <div class="filtres">
      <xsl:apply-templates select="filtre | formes"/>
    </div>
  </xsl:template>

  <!-- One filter: its label, every value with its count, the one chosen marked;
       "plus..." and "moins..." show the values past the first few. -->
  <xsl:template match="filtre">
    <div class="filtre" data-type="{@type}">
      <h2 class="etiquette_filtre"><xsl:value-of select="@etiquette"/></h2>
      <ul class="valeurs_filtre">
        <xsl:for-each select="filtre_critere">
          <li>
            <xsl:attribute name="class">
              <xsl:choose>
                <xsl:when test="@selection_courante = 'vrai'">filtre_critere courant</xsl:when>
                <xsl:otherwise>filtre_critere</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <a class="valeur_filtre action_ra" data-action="changementFiltre" data-type="{../@type}"
               data-valeur="{@ident}">
              <span class="etiquette">
                <xsl:choose>
                  <xsl:when test="phon"><xsl:apply-templates select="phon"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="@etiquette"/></xsl:otherwise>
                </xsl:choose>
              </span>
              <xsl:if test="string(@valeur) != ''">
                <xsl:text> </xsl:text>
                <span class="decompte"><xsl:value-of select="@valeur"/></span>
              </xsl:if>
            </a>
          </li>
        </xsl:for-each>
      </ul>
      <!-- Six entries show ("every value" and five values); the page's style
           hides the others until "plus...". -->
      <xsl:if test="count(filtre_critere) &gt; 6">
        <p class="plus_moins">
          <a class="plus"><xsl:value-of select="@texte_plus"/></a>
          <a class="moins"><xsl:value-of select="@texte_moins"/></a>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <!-- Option boxes: a click asks for the other state. -->
  <xsl:template match="formes">
    <div class="formes">
      <xsl:for-each select="forme">
        <a class="forme action_ra" data-action="caseACocher" data-cle="{@valeur}">
          <xsl:choose>
            <xsl:when test="@selectionnee = 'vrai'">
              <xsl:attribute name="class">forme action_ra cochee</xsl:attribute>
              <xsl:attribute name="data-valeur">faux</xsl:attribute>
            </xsl:when>
            <xsl:otherwise><xsl:attribute name="data-valeur">vrai</xsl:attribute></xsl:otherwise>
          </xsl:choose>
          <span class="case"/>
          <xsl:value-of select="@etiquette"/>
        </a>
      </xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="lien_changer_phon">
    <p class="lien_changer_phon">
      <a class="bascule_alphabet" href="qorvdico:?action=basculeAlphabet">
        <span class="phon_maison">/…/</span><span class="phon_api">[…]</span>
      </a>
    </p>
  </xsl:template>

  <xsl:template match="masquer_anagrammes_np">
    <p class="masquer_anagrammes_np">
      <a class="action_ra" data-action="changementFiltre" data-type="9991" data-valeur="{@valeur_courant}">
        <xsl:value-of select="@texte_courant"/>
      </a>
    </p>
  </xsl:template>

  <!-- Showing or hiding the preview is the page's own: no engine action. -->
  <xsl:template match="masquer_apercu">
    <p class="masquer_apercu">
      <a class="bascule_apercu" data-texte-afficher="{@texte_afficher}" data-texte-masquer="{@texte_masquer}">
        <span class="afficher"><xsl:value-of select="@texte_afficher"/></span>
        <span class="masquer"><xsl:value-of select="@texte_masquer"/></span>
      </a>
    </p>
  </xsl:template>

  <!-- ===== The words ===== -->

  <xsl:template match="rechercheavancee">
    <div class="rechercheavancee">
      <div id="ra_mots" class="mots"><xsl:apply-templates select="resultats"/></div>
      <div id="ra_pagination" class="pagination"><xsl:apply-templates select="pagination"/></div>
    </div>
  </xsl:template>

  <xsl:template match="resultats">
    <div class="resultats"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="titre_entete">
    <h2 class="titre_entete"><xsl:apply-templates/></h2>
  </xsl:template>

  <xsl:template match="resultat">
    <div class="resultat">
      <p class="ligne_mot">
        <xsl:apply-templates select="mot"/>
        <xsl:if test="string(mot/@categ) != ''">
          <xsl:text> </xsl:text>
          <span class="categorie"><xsl:value-of select="mot/@categ"/></span>
        </xsl:if>
        <xsl:apply-templates select="criteres_resultat/critere_resultat[@type = '9999']"/>
      </p>
      <xsl:apply-templates select="formes_flechies | rimes | detail"/>
      <xsl:if test="criteres_resultat/critere_resultat[@type != '9999' and string(@valeur) != '']">
        <ul class="valeurs_criteres">
          <xsl:apply-templates select="criteres_resultat/critere_resultat[@type != '9999' and string(@valeur) != '']"/>
        </ul>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="mot">
    <a class="mot">
      <xsl:if test="@estDicoPerso = '1'"><xsl:attribute name="class">mot dico_perso</xsl:attribute></xsl:if>
      <xsl:if test="string-length(@langueISO) = 2">
        <xsl:attribute name="lang"><xsl:value-of select="@langueISO"/></xsl:attribute>
      </xsl:if>
      <xsl:call-template name="qv-lien-mot"/>
      <xsl:apply-templates/>
    </a>
  </xsl:template>

  <!-- The letters an anagram adds to the ones searched. -->
  <xsl:template match="no-b">
    <span class="hors_anagramme"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="no_mots_surlignes | no_defs_surlignes"/>

  <xsl:template match="formes_flechies">
    <p class="formes_flechies">
      <xsl:for-each select="forme">
        <xsl:if test="position() &gt; 1">, </xsl:if>
        <span class="forme_flechie"><xsl:value-of select="@valeur"/></span>
      </xsl:for-each>
    </p>
  </xsl:template>

  <xsl:template match="rimes">
    <p class="rimes">
      <xsl:for-each select="rime">
        <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
        <span class="rime"><xsl:apply-templates select="phon"/></span>
      </xsl:for-each>
    </p>
  </xsl:template>

  <!-- A phonetic text in both notations; the body's class shows one. A file
       name plays through the program. -->
  <xsl:template match="phon">
    <span>
      <xsl:attribute name="class">
        <xsl:choose>
          <xsl:when test="@phon_maison = '1'">phon phon_maison</xsl:when>
          <xsl:otherwise>phon phon_api</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="string(@fichier_audio) != ''">
        <xsl:attribute name="data-fichier-audio"><xsl:value-of select="@fichier_audio"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </span>
  </xsl:template>

  <xsl:template match="syllabe_sec">
    <span class="syllabe_sec"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="detail">
    <div class="definition_ra apercu"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="critere_resultat[@type = '9999']">
    <xsl:text> </xsl:text>
    <span class="pertinence" data-valeur="{@valeur}"><xsl:value-of select="concat(@valeur, ' %')"/></span>
  </xsl:template>

  <xsl:template match="critere_resultat">
    <li class="critere_resultat" data-type="{@type}" data-critere="{@etiq}">
      <xsl:value-of select="@valeur"/>
    </li>
  </xsl:template>

  <!-- A compact group longer than shown: the script loads the rest under it. -->
  <xsl:template match="separateur_entete">
    <div class="separateur_entete" id="{concat('ra_groupe_', number(@idx))}" data-idx="{number(@idx)}"
         data-nb-max="{number(@nb_max)}" data-nb-min="{number(@nb_min)}" data-increment="{number(@increment)}"
         data-texte-sing="{@texte_masquay_sing}" data-texte-plur="{@texte_masquay_plur}"
         data-texte-reduire="{@texte_affichay}">
      <div class="suite_groupe" id="{concat('ra_suite_', number(@idx))}"/>
      <a class="plus_resultats">
        <xsl:call-template name="ra-nombre">
          <xsl:with-param name="texte">
            <xsl:choose>
              <xsl:when test="number(@nb_max) - number(@nb_min) = 1"><xsl:value-of select="@texte_masquay_sing"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="@texte_masquay_plur"/></xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
          <xsl:with-param name="n" select="number(@nb_max) - number(@nb_min)"/>
        </xsl:call-template>
      </a>
    </div>
  </xsl:template>

  <!-- The text with its first "{0}" replaced by the number. -->
  <xsl:template name="ra-nombre">
    <xsl:param name="texte"/>
    <xsl:param name="n"/>
    <xsl:choose>
      <xsl:when test="contains($texte, '{0}')">
        <xsl:value-of select="concat(substring-before($texte, '{0}'), $n, substring-after($texte, '{0}'))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$texte"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="pagination">
    <xsl:if test="number(@maximum) &gt; 1">
      <nav class="pages" data-courante="{number(@courante)}" data-maximum="{number(@maximum)}">
        <xsl:for-each select="page">
          <a class="page action_ra" data-action="changementPage" data-pages="{number(@valeur)}">
            <xsl:if test="number(@valeur) = number(../@courante)">
              <xsl:attribute name="class">page action_ra courante</xsl:attribute>
            </xsl:if>
            <xsl:value-of select="number(@valeur)"/>
          </a>
        </xsl:for-each>
      </nav>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
