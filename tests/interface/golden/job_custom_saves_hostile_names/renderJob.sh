#!/bin/sh
printf '%s\n' 'Rename this script if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob3.log
failed=0
stack=made
fail() { failed=$((failed + 1)); printf 'Failed: %s\n' "$1" >> renderJob3.log; }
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
printf '%s\n' 'Rendering renderJob3layer0.png (/maps/`id`/$(touch pwned)_normal_north.png) ' >> renderJob3.log
rm -f 'renderJob3layer0.png'
./ravelin_g_renderer 'custom' '/tmp/odd path/World'\''s $(x)' 'name' '$(touch pwned)' 'normal' 'north' 'automirror' 'progress' 'renderJob3progress.log' 'environment' '/home/user/My Saves/' 'verbosity' '1' 'alpha' 'outfile' 'renderJob3layer0.png'
rendered 'task 1, Rendering renderJob3layer0.png (/maps/`id`/$(touch pwned)_normal_north.png)' 'renderJob3layer0.png' '$(touch pwned).txt' $? || stack=failed
printf '%s\n' 'Post Processing /maps/`id`/$(touch pwned)_normal_north.png ' >> renderJob3.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'input' 'renderJob3layer0.png' 'delete' 'output' '/maps/`id`/$(touch pwned)_normal_north.png' 2>&1 >/dev/null) || post_failed 'task 2, Post Processing /maps/`id`/$(touch pwned)_normal_north.png' $? "$message" 'renderJob3layer0.png'
else
not_merged 'task 2, Post Processing /maps/`id`/$(touch pwned)_normal_north.png' 'renderJob3layer0.png'
fi
stack=made

printf '%s\n' 'Rendering renderJob3layer0.png (/maps/`id`/a'\''b; rm -rf x_normal_north.png) ' >> renderJob3.log
rm -f 'renderJob3layer0.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'a'\''b; rm -rf x' 'normal' 'north' 'automirror' 'progress' 'renderJob3progress.log' 'environment' '/home/user/My Saves/' 'verbosity' '1' 'alpha' 'outfile' 'renderJob3layer0.png'
rendered 'task 3, Rendering renderJob3layer0.png (/maps/`id`/a'\''b; rm -rf x_normal_north.png)' 'renderJob3layer0.png' 'a'\''b; rm -rf x.txt' $? || stack=failed
printf '%s\n' 'Post Processing /maps/`id`/a'\''b; rm -rf x_normal_north.png ' >> renderJob3.log
if [ "$stack" = made ]; then
message=$(./ravelin_g_post_processor 'input' 'renderJob3layer0.png' 'delete' 'output' '/maps/`id`/a'\''b; rm -rf x_normal_north.png' 2>&1 >/dev/null) || post_failed 'task 4, Post Processing /maps/`id`/a'\''b; rm -rf x_normal_north.png' $? "$message" 'renderJob3layer0.png'
else
not_merged 'task 4, Post Processing /maps/`id`/a'\''b; rm -rf x_normal_north.png' 'renderJob3layer0.png'
fi
stack=made

[ "$failed" = 0 ] || cp -f renderJob3.log 'renderJob3failed-20240102-123456.log'
rm -f renderJob3.log
rm -f renderJob3progress.log
