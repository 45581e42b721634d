<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: what every article page shares. Included by the sheets of the
  dictionaries and of the guides.

  The page is XHTML (XML output, no DOCTYPE). The options block becomes the
  body's classes and its allowed CSS rules; the article's container, header,
  homographs, usage marks, highlights, guide and outside links, note zone and
  language choice have their own templates. Any other element of an article is
  written as a span of its name with its content; no attribute of the document
  is ever copied, so a text of the data can add no markup, no script and no
  link. Links are made here only: outside links only to http and https
  addresses, the others to the program's own scheme.

  The sheet reads nothing but the document, and writes nothing.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">

  <!-- The whole page: head, body classes, then the article's elements. -->
  <xsl:template name="qv-page">
    <xsl:param name="feuille"/>
    <!-- A script of the work's own, staged beside the sheets; none by default. -->
    <xsl:param name="script" select="''"/>
    <xsl:variable name="o" select="/dicos/optionsXSL"/>
    <xsl:variable name="c" select="/dicos/contenant | /dicos/chargement_ajax | /chargement_ajax"/>
    <html>
      <xsl:if test="$c/@xml:lang">
        <xsl:attribute name="lang"><xsl:value-of select="$c/@xml:lang"/></xsl:attribute>
        <xsl:attribute name="xml:lang"><xsl:value-of select="$c/@xml:lang"/></xsl:attribute>
      </xsl:if>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title><xsl:value-of select="$c/@balise_titre"/></title>
        <link rel="stylesheet" type="text/css" href="dicos_quorvel.css"/>
        <script type="text/javascript" src="dicos_quorvel.js"></script>
        <script type="text/javascript" src="quorvel_afficheur.js"></script>
        <script type="text/javascript" src="quorvel_ouvrage.js"></script>
        <xsl:if test="$script != ''">
          <script type="text/javascript" src="{$script}"></script>
        </xsl:if>
      </head>
      <body>
        <xsl:attribute name="class">
          <xsl:value-of select="normalize-space(concat($feuille, ' ', $o/style_police/@valeur, ' ',
                                $o/mode_affichage/@valeur, ' ', $o/format_affichage/@valeur, ' ',
                                $o/etat_entete_principal/@valeur, ' ', $o/option_presentation/@valeur, ' ',
                                $o/liste_classes_CSS/@classes))"/>
          <xsl:for-each select="$o/*[starts-with(local-name(), 'ajustements_')]">
            <xsl:value-of select="concat(' ', local-name())"/>
          </xsl:for-each>
          <xsl:if test="$o/etat_degrades/@haut = '1'"> degrade_haut</xsl:if>
          <xsl:if test="$o/etat_degrades/@bas = '1'"> degrade_bas</xsl:if>
          <xsl:call-template name="qv-classes-etats">
            <xsl:with-param name="c" select="$c"/>
          </xsl:call-template>
        </xsl:attribute>
        <xsl:attribute name="data-options">
          <xsl:for-each select="$o/*[not(@*) and not(*) and not(starts-with(local-name(), 'ajustements_'))]">
            <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
            <xsl:value-of select="local-name()"/>
          </xsl:for-each>
        </xsl:attribute>
        <xsl:call-template name="qv-regles-css">
          <xsl:with-param name="regles" select="$o/liste_regles_css/regle_css"/>
        </xsl:call-template>
        <xsl:apply-templates select="/dicos/*[not(self::optionsXSL)] | /chargement_ajax"/>
        <div id="bulleMarque" class="bulle cachee"></div>
      </body>
    </html>
  </xsl:template>

  <!-- The display options the user saved, as the page's states carry them:
       the body classes that the work view's script sets when the user changes
       an option, so that the page opens as the user left it. A page without a
       state shows everything; the house alphabet is chosen only where the
       page offers it, so that a page written in one notation keeps it shown. -->
  <xsl:template name="qv-classes-etats">
    <xsl:param name="c"/>
    <xsl:if test="$c/etat_surligne_prep/@doit_afficher = '1'"> surligner_prepositions</xsl:if>
    <xsl:if test="$c/etat_exemples_supp/@doit_afficher = '0'"> masquer_exemples_supplementaires</xsl:if>
    <xsl:if test="$c/afficher_trad_def/@est_affichay = '0'"> masquer_traductions</xsl:if>
    <xsl:if test="$c//cacher_def_loc[@est_cachay = '1']"> masquer_defs_locutions</xsl:if>
    <xsl:if test="$c/etat_transcriptions_phonetiques/@doit_afficher = '0'"> masquer_phonetique</xsl:if>
    <xsl:choose>
      <xsl:when test="$c/etat_affiche_decoupage_syll/@doit_afficher = '1'"> decoupage_syll</xsl:when>
      <xsl:when test="$c/etat_affiche_decoupage_syll/@doit_afficher = '0'"> sans_decoupage_syll</xsl:when>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="$c/bascule_api_apf/@est_api = '1'"> alphabet_api</xsl:when>
      <xsl:when test="$c/bascule_api_apf/@est_api = '0' and $c/chaineAfficherAlpaPhon[string(@valeur_maison) != '']">
        <xsl:text> alphabet_maison</xsl:text>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- Only the font rules, and only values that cannot start another rule. -->
  <xsl:template name="qv-regles-css">
    <xsl:param name="regles"/>
    <xsl:variable name="sures" select="$regles[(@nom = 'font-family' or @nom = 'font-size')
                                              and not(contains(@valeur, ';')) and not(contains(@valeur, '('))
                                              and not(contains(@valeur, '{')) and not(contains(@valeur, '}'))
                                              and not(contains(@valeur, '\')) and not(contains(@valeur, '&lt;'))
                                              and not(contains(@valeur, '&quot;'))]"/>
    <xsl:if test="$sures">
      <xsl:attribute name="style">
        <xsl:for-each select="$sures">
          <xsl:value-of select="concat(@nom, ': ', @valeur, ';')"/>
        </xsl:for-each>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- ===== Skeleton ===== -->

  <xsl:template match="contenant | chargement_ajax">
    <div class="contenant">
      <xsl:attribute name="data-type-contenu"><xsl:value-of select="@type_contenu"/></xsl:attribute>
      <xsl:attribute name="data-ouvrage"><xsl:value-of select="@ouvrage"/></xsl:attribute>
      <xsl:attribute name="data-region"><xsl:value-of select="@region"/></xsl:attribute>
      <xsl:if test="@taille_texte and number(@taille_texte) = number(@taille_texte) and @taille_texte != '100'">
        <xsl:attribute name="style">
          <xsl:value-of select="concat('font-size: ', number(@taille_texte), '%;')"/>
        </xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="bascule_api_apf"/>

  <!-- The switch offers the alphabet not shown; without a house alphabet there
       is nothing to switch to. -->
  <xsl:template match="chaineAfficherAlpaPhon">
    <xsl:variable name="api" select="../bascule_api_apf/@est_api = '1'"/>
    <xsl:if test="string(@valeur_maison) != ''">
      <p class="bascule_alphabet">
        <a id="basculeAlphabet" class="bascule_alphabet" href="qorvdico:?action=basculeAlphabet">
          <xsl:attribute name="data-est-api">
            <xsl:choose><xsl:when test="$api">1</xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
          </xsl:attribute>
          <xsl:attribute name="data-valeur-api"><xsl:value-of select="@valeur_api"/></xsl:attribute>
          <xsl:attribute name="data-valeur-maison"><xsl:value-of select="@valeur_maison"/></xsl:attribute>
          <xsl:choose>
            <xsl:when test="$api">
              <xsl:attribute name="title"><xsl:value-of select="@infobulle_maison"/></xsl:attribute>
              <xsl:value-of select="@valeur_maison"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:attribute name="title"><xsl:value-of select="@infobulle_api"/></xsl:attribute>
              <xsl:value-of select="@valeur_api"/>
            </xsl:otherwise>
          </xsl:choose>
        </a>
      </p>
    </xsl:if>
  </xsl:template>

  <xsl:template match="ouvrage">
    <div class="ouvrage"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="contenu">
    <div class="contenu"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="entete">
    <div class="entete">
      <xsl:attribute name="data-type"><xsl:value-of select="@type"/></xsl:attribute>
      <h1 class="vedette"><xsl:apply-templates select="formecanonique"/></h1>
      <xsl:if test="string(@categorie) != ''">
        <span class="categorie" title="{@categorie}"><xsl:value-of select="@categorie_abreg"/></span>
      </xsl:if>
      <xsl:apply-templates select="node()[not(self::formecanonique)]"/>
    </div>
  </xsl:template>

  <xsl:template match="formecanonique">
    <span class="formecanonique"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="liens_ancres"/>

  <xsl:template match="contenu_censuray">
    <p class="contenu_censuray">…</p>
  </xsl:template>

  <!-- ===== Highlighting ===== -->

  <xsl:template match="surlignay">
    <mark class="surlignay"><xsl:apply-templates/></mark>
  </xsl:template>

  <xsl:template match="premiersurlignement">
    <a id="premierSurlignement"/>
  </xsl:template>

  <!-- Light markup of the data. -->
  <xsl:template match="b | i | s | sup | sub | em">
    <xsl:element name="{local-name()}"><xsl:apply-templates/></xsl:element>
  </xsl:template>

  <xsl:template match="br">
    <br/>
  </xsl:template>

  <xsl:template match="nnbsp">&#x202F;</xsl:template>

  <!-- ===== Homographs ===== -->

  <xsl:template match="homographes">
    <ul class="homographes"><xsl:apply-templates/></ul>
  </xsl:template>

  <xsl:template match="homographe">
    <li class="homographe">
      <a>
        <xsl:call-template name="qv-lien-mot"/>
        <xsl:apply-templates select="graphie_homographe/node()"/>
      </a>
      <xsl:text> </xsl:text>
      <span class="categorie" title="{@categ_longue}"><xsl:value-of select="@categ_courte"/></span>
    </li>
  </xsl:template>

  <xsl:template match="homographes_autre_langue">
    <li class="homographes_autre_langue">
      <a>
        <xsl:call-template name="qv-lien-mot"/>
        <xsl:value-of select="@nb"/>
      </a>
    </li>
  </xsl:template>

  <!-- A link to a word of the dictionaries, by its encoded fragment; another
       action and the page's id of the entry when a work asks for them. -->
  <xsl:template name="qv-lien-mot">
    <xsl:param name="action" select="'mot'"/>
    <xsl:param name="id" select="''"/>
    <xsl:if test="@fragment">
      <xsl:attribute name="data-fragment"><xsl:value-of select="@fragment"/></xsl:attribute>
    </xsl:if>
    <!-- Fragments and keys are base64 with "=" and "+" in them: encoded, so
         that the program reads each value of the link whole. -->
    <xsl:attribute name="href">
      <xsl:value-of select="concat('qorvdico:?action=', $action, '&amp;fragment=')"/>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@fragment)"/></xsl:call-template>
      <xsl:text>&amp;idMot=</xsl:text>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@idMot)"/></xsl:call-template>
      <xsl:text>&amp;idMotFlexion=</xsl:text>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@idMotFlexion)"/></xsl:call-template>
      <xsl:if test="$id != ''">
        <xsl:text>&amp;id=</xsl:text>
        <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="$id"/></xsl:call-template>
      </xsl:if>
    </xsl:attribute>
  </xsl:template>

  <!-- A value of a link's query: "%", "&", "=", "+" and "#" percent-encoded,
       the rest as it is (one step per character to encode). -->
  <xsl:template name="qv-encode-valeur">
    <xsl:param name="t"/>
    <xsl:variable name="repere" select="translate($t, '&amp;=+#', '%%%%')"/>
    <xsl:choose>
      <xsl:when test="not(contains($repere, '%'))"><xsl:value-of select="$t"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="avant" select="substring-before($repere, '%')"/>
        <xsl:variable name="c" select="substring($t, string-length($avant) + 1, 1)"/>
        <xsl:value-of select="substring($t, 1, string-length($avant))"/>
        <xsl:choose>
          <xsl:when test="$c = '%'">%25</xsl:when>
          <xsl:when test="$c = '&amp;'">%26</xsl:when>
          <xsl:when test="$c = '='">%3D</xsl:when>
          <xsl:when test="$c = '+'">%2B</xsl:when>
          <xsl:otherwise>%23</xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="qv-encode-valeur">
          <xsl:with-param name="t" select="substring($t, string-length($avant) + 2)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="lien_mot_verbal">
    <p class="lien_mot_verbal">
      <xsl:apply-templates select="lien_mot_verbal_pp/node()"/>
      <xsl:text> → </xsl:text>
      <a><xsl:call-template name="qv-lien-mot"/><xsl:apply-templates select="lien_mot_verbal_verbe/node()"/></a>
    </p>
  </xsl:template>

  <!-- ===== Usage marks ===== -->

  <xsl:template match="liste[@type = 'marque']">
    <span class="liste_marques"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="marque">
    <abbr>
      <xsl:attribute name="class"><xsl:value-of select="concat('marque marque_', @type)"/></xsl:attribute>
      <xsl:if test="string(@explication) != ''">
        <xsl:attribute name="title"><xsl:value-of select="@explication"/></xsl:attribute>
      </xsl:if>
      <!-- A numbered mark opens its description (dicos_quorvel.js). -->
      <xsl:if test="number(@nomarque) &gt; 0 and string-length(@langue) = 2">
        <xsl:attribute name="data-no-marque"><xsl:value-of select="number(@nomarque)"/></xsl:attribute>
        <xsl:attribute name="data-langue"><xsl:value-of select="@langue"/></xsl:attribute>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="marque_chaine">
          <xsl:apply-templates select="marque_chaine/chaine_courte/node()"/>
        </xsl:when>
        <xsl:otherwise><xsl:apply-templates/></xsl:otherwise>
      </xsl:choose>
    </abbr>
  </xsl:template>

  <xsl:template match="description_marque">
    <div class="description_marque">
      <p class="description"><xsl:apply-templates select="description/node()"/></p>
      <xsl:apply-templates select="chevron"/>
    </div>
  </xsl:template>

  <xsl:template match="chevron">
    <xsl:if test="string(@langueGuide) != '' and number(@idArticle) &gt; 0">
      <p class="chevron">
        <a>
          <xsl:call-template name="qv-lien-guide">
            <xsl:with-param name="langue" select="@langueGuide"/>
            <xsl:with-param name="article" select="@idArticle"/>
          </xsl:call-template>
          <xsl:value-of select="@titre"/>
        </a>
      </p>
    </xsl:if>
  </xsl:template>

  <!-- ===== Guide links ===== -->

  <xsl:template name="qv-lien-guide">
    <xsl:param name="langue"/>
    <xsl:param name="article"/>
    <xsl:attribute name="href">
      <xsl:value-of select="concat('qorvdico:?action=guide&amp;langueGuide=', $langue, '&amp;idArticle=',
                                   number($article))"/>
    </xsl:attribute>
  </xsl:template>

  <xsl:template match="article | article_exp">
    <p class="lien_guide">
      <a>
        <xsl:call-template name="qv-lien-guide">
          <xsl:with-param name="langue" select="@langueGuide"/>
          <xsl:with-param name="article" select="@idArticle"/>
        </xsl:call-template>
        <xsl:choose>
          <xsl:when test="self::article"><xsl:apply-templates/></xsl:when>
          <xsl:otherwise><xsl:apply-templates select="titre_article/node()"/></xsl:otherwise>
        </xsl:choose>
      </a>
      <xsl:if test="explication_article">
        <span class="explication_article"><xsl:apply-templates select="explication_article/node()"/></span>
      </xsl:if>
    </p>
  </xsl:template>

  <!-- ===== Remarks, complements and outside links ===== -->

  <xsl:template match="blocremarque">
    <section>
      <xsl:attribute name="class"><xsl:value-of select="concat('blocremarque ', @type)"/></xsl:attribute>
      <xsl:if test="titre">
        <h2>
          <xsl:choose>
            <xsl:when test="@nb = '1'"><xsl:apply-templates select="titre/long/sing/node()"/></xsl:when>
            <xsl:otherwise><xsl:apply-templates select="titre/long/plur/node()"/></xsl:otherwise>
          </xsl:choose>
        </h2>
      </xsl:if>
      <xsl:apply-templates select="node()[not(self::titre)]"/>
    </section>
  </xsl:template>

  <xsl:template match="complement">
    <p class="complement"><xsl:apply-templates/></p>
  </xsl:template>

  <!-- A ready-made advanced search: its link carries the query, which the
       engine percent-encoded; the text searched is the page's. -->
  <xsl:template match="recherche_rapide">
    <p class="recherche_rapide">
      <a class="recherche_rapide" href="{concat('qorvdico:?action=rechercheAvancee&amp;requete=', @lien)}">
        <span class="nom_recherche"><xsl:value-of select="@nom"/></span>
        <xsl:text> </xsl:text>
        <span class="chaine_recherche"><xsl:apply-templates select="chaine_recherche/node()"/></span>
      </a>
    </p>
  </xsl:template>

  <xsl:template match="wikipedia">
    <p class="wikipedia">
      <a href="{concat('qorvdico:?action=changementContenu&amp;ouvrage=wikipedia&amp;graphie=', @graphie)}">Wikipédia</a>
    </p>
  </xsl:template>

  <!-- The engine fills "{1}" with the word; only a web address is a link. -->
  <xsl:template match="lien_recherche_externe">
    <xsl:variable name="url" select="string(lien_recherche_externe_url)"/>
    <xsl:variable name="debut" select="substring-before(concat($url, '{1}'), '{1}')"/>
    <xsl:variable name="fin" select="substring-after($url, '{1}')"/>
    <xsl:choose>
      <xsl:when test="starts-with($url, 'https://') or starts-with($url, 'http://')">
        <p class="lien_recherche_externe">
          <a class="externe">
            <xsl:attribute name="href">
              <xsl:value-of select="concat($debut, string(lien_recherche_externe_graphie), $fin)"/>
            </xsl:attribute>
            <xsl:value-of select="lien_recherche_externe_moteur"/>
          </a>
        </p>
      </xsl:when>
      <xsl:otherwise>
        <p class="lien_recherche_externe"><xsl:value-of select="lien_recherche_externe_moteur"/></p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Note zone ===== -->

  <xsl:template match="zonenote">
    <aside class="zonenote">
      <xsl:apply-templates select="node()[not(self::explication_zonenote)]"/>
      <xsl:if test="explication_zonenote">
        <p class="explication_zonenote"><xsl:apply-templates select="explication_zonenote/node()"/></p>
      </xsl:if>
    </aside>
  </xsl:template>

  <!-- ===== Language choice ===== -->

  <xsl:template match="choix_langue">
    <nav class="choix_langue">
      <xsl:for-each select="langue">
        <a>
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="@est_courant = '1'">langue courante</xsl:when>
              <xsl:otherwise>langue</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:attribute name="href">
            <xsl:value-of select="concat('qorvdico:?action=langue&amp;lien=', number(@lien))"/>
          </xsl:attribute>
          <xsl:value-of select="@ch"/>
        </a>
      </xsl:for-each>
    </nav>
  </xsl:template>

  <!-- ===== Related-content pages ===== -->

  <xsl:template match="explication_sans_trad">
    <div class="explication_sans_trad">
      <h2><xsl:apply-templates select="titre_explication/node()"/></h2>
      <p><xsl:apply-templates select="explication/node()"/></p>
    </div>
  </xsl:template>

  <xsl:template match="phonetique_non_trouvee">
    <div class="phonetique_non_trouvee">
      <h2><xsl:apply-templates select="titre_phonetique_non_trouvee/node()"/></h2>
      <p><xsl:apply-templates select="message_phonetique_non_trouvee/node()"/></p>
    </div>
  </xsl:template>

  <!-- ===== Anything else: its content, in a span of its name ===== -->

  <xsl:template match="*">
    <span class="{local-name()}"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="text()">
    <xsl:value-of select="."/>
  </xsl:template>

  <xsl:template match="processing-instruction() | comment()"/>
</xsl:stylesheet>
