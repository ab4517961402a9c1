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
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
rendered 'task 1, Rendering renderJob0layer0.png (Overworld_normal_north.png)' 'renderJob0layer0.png' 'Overworld.txt' $? || stack=failed
printf '%s\n' 'Post Processing Overworld_normal_north.png ' >> renderJob0.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' 'Overworld_normal_north.png' 2>&1 >/dev/null) || post_failed 'task 2, Post Processing Overworld_normal_north.png' $? "$message" 'renderJob0layer0.png'
else
not_merged 'task 2, Post Processing Overworld_normal_north.png' 'renderJob0layer0.png'
fi
stack=made

printf '%s\n' 'Rendering renderJob0layer0.png (Hot_normal_north_nether.png) ' >> renderJob0.log
rm -f 'renderJob0layer0.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Hot' 'normal' 'north' 'nether' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
rendered 'task 3, Rendering renderJob0layer0.png (Hot_normal_north_nether.png)' 'renderJob0layer0.png' 'Hot.txt' $? || stack=failed
printf '%s\n' 'Post Processing Hot_normal_north_nether.png ' >> renderJob0.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' 'Hot_normal_north_nether.png' 2>&1 >/dev/null) || post_failed 'task 4, Post Processing Hot_normal_north_nether.png' $? "$message" 'renderJob0layer0.png'
else
not_merged 'task 4, Post Processing Hot_normal_north_nether.png' 'renderJob0layer0.png'
fi
stack=made

printf '%s\n' 'Rendering renderJob0layer0.png (Far_isometric_north_caves_end.png) ' >> renderJob0.log
rm -f 'renderJob0layer0.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Far' 'isometric' 'north' 'cave' 'end' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
rendered 'task 5, Rendering renderJob0layer0.png (Far_isometric_north_caves_end.png)' 'renderJob0layer0.png' 'Far.txt' $? || stack=failed
printf '%s\n' 'Post Processing Far_isometric_north_caves_end.png ' >> renderJob0.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' 'Far_isometric_north_caves_end.png' 2>&1 >/dev/null) || post_failed 'task 6, Post Processing Far_isometric_north_caves_end.png' $? "$message" 'renderJob0layer0.png'
else
not_merged 'task 6, Post Processing Far_isometric_north_caves_end.png' 'renderJob0layer0.png'
fi
stack=made

[ "$failed" = 0 ] || cp -f renderJob0.log 'renderJob0failed-20240102-123456.log'
rm -f renderJob0.log
rm -f renderJob0progress.log
