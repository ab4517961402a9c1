#!/bin/sh
printf '%s\n' 'Rename this script if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob1.log
failed=0
stack=made
fail() { failed=$((failed + 1)); printf 'Failed: %s\n' "$1" >> renderJob1.log; }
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
printf '%s\n' 'Rendering web map layer "World1: Normal, north, day" into "/tmp/it'\''s $(touch pwned); `id` & map\/index.html" ' >> renderJob1.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob1progress.log' 'outfile' 'Overworld_normal_north.png' 'tiles' '/tmp/it'\''s $(touch pwned); `id` & map\'
rendered 'task 1, Rendering web map layer "World1: Normal, north, day" into "/tmp/it'\''s $(touch pwned); `id` & map\/index.html"' '/tmp/it'\''s $(touch pwned); `id` & map\/index.html' 'Overworld.txt' $?
printf '%s\n' 'Rendering web map layer "World1: Normal, north, day, only layers 5, each layer" into "/tmp/it'\''s $(touch pwned); `id` & map\/index.html" ' >> renderJob1.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Cut' 'normal' 'north' 'onlylayers' '1' '5' 'checkeachlayer' 'automirror' 'progress' 'renderJob1progress.log' 'outfile' 'Cut_normal_north_only-layer-5.png' 'tiles' '/tmp/it'\''s $(touch pwned); `id` & map\'
rendered 'task 2, Rendering web map layer "World1: Normal, north, day, only layers 5, each layer" into "/tmp/it'\''s $(touch pwned); `id` & map\/index.html"' '/tmp/it'\''s $(touch pwned); `id` & map\/index.html' 'Cut.txt' $?
[ "$failed" = 0 ] || cp -f renderJob1.log 'renderJob1failed-20240102-123456.log'
rm -f renderJob1.log
rm -f renderJob1progress.log
