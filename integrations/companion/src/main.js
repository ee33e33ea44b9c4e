// The Companion side of the module: hands Companion the definitions and forwards to the client. What it
// does lives in the plain modules beside it, which the tests run against a real Tickora.
import { InstanceBase, InstanceStatus, runEntrypoint } from '@companion-module/base'
import { actionDefinitions, runAction } from './actions.js'
import { TickoraClient } from './client.js'
import { CONFIG_FIELDS, readConfig } from './config.js'
import { FEEDBACK_IDS, feedbackDefinitions } from './feedbacks.js'
import { presetDefinitions } from './presets.js'
import { VARIABLE_DEFINITIONS, variableValues } from './state.js'

class TickoraInstance extends InstanceBase {
	client = null

	async init(config, _isFirstInit, secrets) {
		this.setActionDefinitions(
			actionDefinitions((id, options, variableOptions) => this.#press(id, options, variableOptions)),
		)
		this.setFeedbackDefinitions(feedbackDefinitions(() => this.client?.state ?? null))
		this.setVariableDefinitions(VARIABLE_DEFINITIONS)
		this.setPresetDefinitions(presetDefinitions(this.label))
		this.#connect(config, secrets)
	}

	async configUpdated(config, secrets) {
		// The presets name the connection's label, which may have changed with the settings.
		this.setPresetDefinitions(presetDefinitions(this.label))
		this.#connect(config, secrets)
	}

	async destroy() {
		this.client?.stop()
		this.client = null
	}

	getConfigFields() {
		return CONFIG_FIELDS
	}

	#connect(config, secrets) {
		this.client?.stop()
		this.client = null
		this.#showState(null)
		const settings = readConfig(config, secrets)
		if (settings.error) {
			this.updateStatus(InstanceStatus.BadConfig, settings.error)
			return
		}
		const client = new TickoraClient(settings)
		client.on('state', (state) => this.#showState(state))
		client.on('status', ({ status, message }) => this.updateStatus(status, message || null))
		this.client = client
		client.start()
		if (!settings.token) this.log('warn', 'No control token: the keys show the time, but Tickora refuses every action')
	}

	#showState(state) {
		this.setVariableValues(variableValues(state))
		this.checkFeedbacks(...FEEDBACK_IDS)
	}

	async #press(id, options, variableOptions) {
		if (!this.client) return this.log('warn', `${id}: not connected (check the connection's settings)`)
		const resolved = { ...options }
		for (const name of variableOptions) resolved[name] = await this.parseVariablesInString(String(options[name] ?? ''))
		const result = await runAction(this.client, id, resolved)
		if (!result.ok) this.log('warn', result.message)
	}
}

runEntrypoint(TickoraInstance, [])
