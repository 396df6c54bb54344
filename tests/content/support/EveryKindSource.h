/*
 * Supplies one scene source as a single raw string, together with the files that source names, for
 * tests that run the whole source format through the content tool. The Inner scene comes first,
 * and Level refers to it several times: through depends, prop scene, a nested scene track, and the
 * Again scene in state Other. writeEveryKindAssets builds the pictures from small image recipes
 * and adds a one-line script. It gathers every output in one content::OutputFiles and commits them
 * once at the end.
 */
#pragma once
// A scene source that uses every element kind, every property type and
// every track type, two states and a nested scene, with values that differ
// from the defaults. The assets it names are made by writeEveryKindAssets.

#include "content/ImageRecipe.h"
#include "content/OutputFiles.h"
#include "content/TileCutter.h"

#include <string>

namespace contenttest {

// The text is a string literal, so the returned pointer stays valid for the whole run and callers
// must not free it.
inline const char* everyKindSource() {
    // Several values point back into the source: prop state "Next" names the state Other, prop
    // element "Target" names the sprite Hero, and the event entries name Hero, Lake and Again.
    // Keyed tracks such as pos in Hero run from @0 to @29, the last of the 30 frames that state
    // Main declares. Main also carries prop int "Dropped", which its template Marker does not
    // declare, and Tank carries prop texture "NoSkin", which Unit does not declare.
    return R"(# every kind
template "Unit"
    int "Armour"
    float "Speed"
    enum "Kind" "Light" "Heavy" "Boss"
    element "Target"
    scene "Look"
    template "Base"
    string "Text"
    bool "Flag"
    colour "Tint"
    texture "Skin"
    state "Next"
    script "Logic"
end
template "Marker"
end

scene "Inner"
    state "Spin"
        frames 12
        rate 24
        sprite "Dot"
            sprite "hero.png"
        end
    end
end

scene "Level"
    depends "Inner"
    template "Unit"
    renderer "cLevelRenderer"
    prop int "Armour" -7
    prop float "Speed" 2.5
    prop enum "Kind" "Heavy"
    prop scene "Look" "Inner"
    prop string "Text" "Hello, \"world\""
    prop bool "Flag" true
    prop colour "Tint" #10203040
    state "Main"
        frames 30
        rate 15
        size 640 480
        colour #01020304
        bounds -320 -240 320 240
        template "Marker"
        prop int "Dropped" 1
        sprite "Hero"
            blend 2
            word 77
            vis @0 true @10 false
            layer 1.5
            pos @0 10 20 @29 30 40
            rotation @0 45 @29 -90
            scale 1 2
            pivot 3 4
            colour @0 #ff000080 @15 #00ff00ff
            sprite @0 "hero.png" @5 "hero2.png"
            layerIndex 3
        end
        spriteNoTransform "Flat"
            blend 1
            word 4294967295
            pos -5 -6
            colour #ffffff80
            sprite "hero2.png"
        end
        spriteStatic "Still"
            blend 1
            word 5
            layer 2.25
            pos 7 8
            rotation 30
            scale 0.5 0.25
            pivot 1 -1
            colour #c0c0c0ff
            sprite "hero.png"
            layerIndex 1
        end
        spriteExtra "Extra"
            rotation @0 12 @3 24
            extra1 @0 1 1 @2 2 2
            extra2 5 6
            sprite "hero.png"
        end
        path "Road"
            flag1 true
            flag2 false
            point 0 0
            point 100 0
            point 100 50
            template "Unit"
            prop element "Target" "Hero"
            prop template "Base" "Marker"
            layerIndex 2
        end
        rectangle "Box"
            pos 4 5
            rotation 10
            size @0 40 20 @9 80 40
        end
        gameObj "Tank"
            pos 100 200
            rotation 90
            scale 2 2
            template "Unit"
            prop enum "Kind" 2
            prop texture "Skin" "stone.png"
            prop state "Next" "Other"
            prop script "Logic" "logic.lua"
            prop texture "NoSkin" ""
        end
        poly "Lake"
            point 0 0
            point 10 0
            point 10 10
            point 0 10
        end
        marker "Start"
            pos -50 -60
            rotation 180
            scale 3 4
            template "marker"
        end
        textBox "Title"
            text "Quarnel"
            shadow true
            alignment 3
            textColour @0 #ffff00ff @4 #ff00ffff
            pos 0 -100
            size 200 40
        end
        scene "Nested"
            word 9
            pos 1 2
            rotation -15
            scale 1.5 1.5
            pivot 2 3
            scene @0 "Inner" @6 ""
            colour #ffffffc0
        end
        event "Trigger"
            countdown 60
            word 3
            entry "Hero" 1
            entry "Lake" 4294967295
        end
        multiSprite "Ground"
            file "ground.txt"
            word 12
            pos 0 0
            rotation 1
            scale 2 2
            pivot 5 5
            colour #808080ff
        end
        surface "MapCollision"
            file "map.png"
            scale 32 32
        end
        zone "Water"
            vis @0 false @1 true
            pos 10 10
            point 0 0
            point 20 0
            point 0 20
            word 6
            entry "Box" 8
            template "Unit"
            prop bool "Flag" false
        end
        group "Crowd"
            pos 33 44
        end
        polyTextured "Floor"
            blend 1
            colour #202020ff
            texture @0 "stone.png" @8 ""
            offset 1 1
            scale 0.5 0.5
            rotation 45
            point 0 0
            point 64 0
            point 64 64
        end
        model "Rock"
            pos 9 9
            rotation 2
            scale 3 3
        end
        aiPath "Patrol"
            flag true
            point 0 0 1 2 3 4
            point 10 10 5 6 7 8
        end
        modelV2 "Rock2"
            model "rock.mdl"
            scale 1 1
        end
        particleEmiter "Smoke"
            rotation 5
            scale 0.5 0.5
            colour #ffffff40
            emission @0 2 @10 0
            sprite "hero.png"
            sprite "hero2.png"
            parameterWord 1
            colourA #ffffffff
            colourB #00000000
            f 1 2 3 4 5 6
            extraWord 7
            g 0 1 2 3 4 5 6 7 8 9 10
        end
        tileMap "Map"
            file "map.tmx"
        end
        custom "Special"
            rotation 3
            pivot 1 1
            colour #ff8000ff
            layerIndex 4
            className "cSpecial"
        end
    end
    state "Other"
        frames 2
        scene "Again"
            scene "Inner"
        end
        event "Loop"
            entry "Again" 0
        end
    end
end
)";
}

// The pictures, script and multi-sprite the source names, in folder.
inline void writeEveryKindAssets(const std::string& folder) {
    // A default content::ToolFolders is passed to every recipe, since ImageRecipe::make takes one.
    const content::ToolFolders fonts;
    // Every output is added to this one collector, and nothing is committed until all of them have
    // been added.
    content::OutputFiles out;
    // Each recipe is wrapped as a source named after its output plus ".img" and is written to
    // folder/name. The name therefore has to match, character for character, the file name the
    // scene source uses.
    auto picture = [&](const std::string& name, const std::string& recipe) {
        content::ImageRecipe::make(content::SourceText(name + ".img", recipe), folder + "/" + name, fonts, out);
    };
    // hero.png and hero2.png are the pictures the sprite, sprite-track and particle elements name.
    picture("hero.png", "size 8 8\nfill #ff0000ff\n");
    picture("hero2.png", "size 6 4\nfill #00ff00ff\n");
    // stone.png is the picture named by the texture property Skin and by the Floor texture track.
    picture("stone.png", "size 16 16\nfill #808080ff\nnoise 20\n");
    // map.png is the picture behind the MapCollision surface.
    picture("map.png", "size 8 8\nformat grey\nfill 1\nframe 0 0 8 8 1 0\n");
    // ground.txt is the file that the multiSprite Ground names, made here by an image recipe with
    // tiles.
    picture("ground.txt", "size 40 30\ntiles 16 16\nfill #406020ff\n");
    // logic.lua is the script named by the Tank's prop script "Logic".
    out.addText(folder + "/logic.lua", "-- nothing\n");
    // The single commit comes after every output has been added to out.
    out.commit();
}

} // namespace contenttest
