#!/bin/sh
printf '%s\n' 'Rename this script if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
failed=0
stack=made
fail() { failed=$((failed + 1)); printf 'Failed: %s\n' "$1" >> renderJob0.log; }
rendered() {
    status=$( { tr '\r\n' '  ' < "$3"; } 2>/dev/null)
    if [ ! -f "$2" ]; then
        fail "$1: no image was made; $3: ${status:-missing}"
        return 1
    fi
    case $status in
    Error:*)
        fail "$1: the renderer reported an error; $3: $status"
        return 1
        ;;
    esac
    if [ "$4" != 0 ]; then
        fail "$1: the renderer failed with code $4; $3: ${status:-missing}"
        return 1
    fi
}
post_failed() {
    task=$1
    reason="the post processor failed with code $2: $(printf '%s' "$3" | tr '\r\n' '  ')"
    shift 3
    left=
    for image; do [ -f "$image" ] && left="$left $image"; done
    if [ -n "$left" ]; then
        fail "$task: $reason; the layer images made are left in $PWD:$left"
    else
        fail "$task: $reason"
    fi
}
not_merged() {
    task=$1
    shift
    left=
    for image; do [ -f "$image" ] && left="$left $image"; done
    if [ -n "$left" ]; then
        fail "$task: skipped, as a layer it takes failed; the layer images made are left in $PWD:$left"
    else
        fail "$task: skipped, as a layer it takes failed"
    fi
}
printf '%s\n' 'Rendering renderJob0layer0.png (Overworld_normal_north.png) ' >> renderJob0.log
rm -f 'renderJob0layer0.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer0.png'
rendered 'task 1, Rendering renderJob0layer0.png (Overworld_normal_north.png)' 'renderJob0layer0.png' 'Overworld.txt' $? || stack=failed
printf '%s\n' 'Rendering renderJob0layer1.png (Caves_normal_north_2-layers_caves.png) ' >> renderJob0.log
rm -f 'renderJob0layer1.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Caves' 'normal' 'north' 'onlylayers' '2' '10' '11' 'cave' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer1.png'
rendered 'task 2, Rendering renderJob0layer1.png (Caves_normal_north_2-layers_caves.png)' 'renderJob0layer1.png' 'Caves.txt' $? || stack=failed
printf '%s\n' 'Rendering renderJob0layer2.png (Night_heightmapcolor_east_night_2-renders.png) ' >> renderJob0.log
rm -f 'renderJob0layer2.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Night' 'heightmapcolor' 'east' 'night' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer2.png'
rendered 'task 3, Rendering renderJob0layer2.png (Night_heightmapcolor_east_night_2-renders.png)' 'renderJob0layer2.png' 'Night.txt' $? || stack=failed
printf '%s\n' 'Post Processing Night_heightmapcolor_east_night_3-renders.png ' >> renderJob0.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'merge' '3' 'renderJob0layer0.png' 'renderJob0layer1.png' 'renderJob0layer2.png' 'rotate' '90' 'color' 'White' 'delete' 'output' 'Night_heightmapcolor_east_night_3-renders.png' 2>&1 >/dev/null) || post_failed 'task 4, Post Processing Night_heightmapcolor_east_night_3-renders.png' $? "$message" 'renderJob0layer0.png' 'renderJob0layer1.png' 'renderJob0layer2.png'
else
not_merged 'task 4, Post Processing Night_heightmapcolor_east_night_3-renders.png' 'renderJob0layer0.png' 'renderJob0layer1.png' 'renderJob0layer2.png'
fi
stack=made

[ "$failed" = 0 ] || cp -f renderJob0.log 'renderJob0failed-20240102-123456.log'
rm -f renderJob0.log
rm -f renderJob0progress.log
