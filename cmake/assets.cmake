# Gathers what the game reads at run time in `assets/` beside the executable.

set(KESTRELAN_ASSETS ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${KESTRELAN_ASSETS}/fonts)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/art ${KESTRELAN_ASSETS}/art SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/lang ${KESTRELAN_ASSETS}/lang SYMBOLIC)

function(kestrelan_font name file)
    find_file(font ${file} PATHS /usr/share/fonts/truetype /usr/share/fonts/opentype NO_CACHE REQUIRED)
    file(CREATE_LINK ${font} ${KESTRELAN_ASSETS}/fonts/${name} SYMBOLIC)
endfunction()

kestrelan_font(text.ttf cabin/Cabin-SemiBold.otf)
kestrelan_font(heading.ttf averia-gwf/AveriaSerifGWF-Bold.ttf)
# Supplies the characters that the other two lack.
kestrelan_font(fallback.ttf dejavu/DejaVuSans.ttf)
